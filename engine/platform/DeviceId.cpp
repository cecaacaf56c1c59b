/*
 * Derives a 16-digit hex id from the machine's id and the user's uid, joined and hashed with
 * FNV-1a. The machine id is the first non-blank first line among two system files, else the host
 * name. The result is computed once per process.
 */
#include "engine/platform/DeviceId.h"

#include <unistd.h>

#include <array>
#include <fstream>

namespace engine {
namespace {

constexpr std::uint64_t FnvOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;

std::string Trim(std::string text) {
    constexpr std::string_view Space = " \t\r\n";
    const auto first = text.find_first_not_of(Space);
    // Blank text must stop here: substr would throw when given npos as its start.
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(Space);
    return text.substr(first, last - first + 1);
}

std::string FirstLineOf(const char* path) {
    // A file that cannot be opened leaves the line empty, so MachineId moves on to its next
    // source.
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

std::string HostName() {
    std::array<char, 256> buffer{};
    // Holding back one byte of the zeroed buffer keeps the name terminated even if it is cut
    // short.
    if (::gethostname(buffer.data(), buffer.size() - 1) != 0) {
        return {};
    }
    return Trim(buffer.data());
}

std::string MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        if (std::string id = FirstLineOf(path); !id.empty()) {
            return id;
        }
    }
    return HostName();
}

std::string Hex16(std::uint64_t value) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right, lowest four bits first: 0x2F gives fourteen zeros, then "2f".
    for (int i = 15; i >= 0; --i, value >>= 4) {
        text[static_cast<std::size_t>(i)] = Digits[value & 0xF];
    }
    return text;
}

}  // namespace

std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t hash = FnvOffsetBasis;
    for (char c : bytes) {
        // Without the cast, bytes above 127 could sign-extend and flip the hash's upper bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= FnvPrime;
    }
    return hash;
}

std::string DeviceIdentifierFrom(std::string_view machineId, unsigned uid) {
    // The separator keeps ("ab", 12) and ("ab1", 2) apart.
    std::string input(machineId);
    input += ':';
    input += std::to_string(uid);
    return Hex16(Fnv1a64(input));
}

std::string DeviceIdentifier() {
    static const std::string id = DeviceIdentifierFrom(MachineId(), static_cast<unsigned>(::getuid()));
    return id;
}

}  // namespace engine
