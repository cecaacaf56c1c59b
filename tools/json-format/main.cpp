// stackworks-json-format: keeps the JSON files under assets/ and tests/fixtures/ in one layout
// (see JsonLayout.h and JsonFormatCommand.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/json-format/JsonFormatCommand.h"

int main(int argc, char** argv) {
    return jsonformat::RunJsonFormat(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
