/*
 * Builds a check that joins folder and name and asks the database about the result; an empty name,
 * or a context without a database, passes.
 */
#include "engine/assets/FieldChecks.h"

#include "engine/assets/AssetDatabase.h"

namespace engine::check {

std::function<void(const std::string&, ReadContext&)> AssetIn(std::string folder, std::string extension) {
    return [folder, extension](const std::string& name, ReadContext& ctx) {
        if (name.empty() || !ctx.assets) return;
        if (std::string problem = ctx.assets->NameProblem(folder + name, extension); !problem.empty())
            ctx.Fail(problem);
    };
}

}  // namespace engine::check
