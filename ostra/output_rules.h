// Output rules: what the toolkit refuses to write before it writes anything. An output is never
// an input of the same call, two outputs of one call never share a name, and an output's kind
// comes from a known ending.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace ostra {

// ToolError (usage) when an output is the same file as an input (by name or by the file itself,
// links and hard links included) or two outputs name the same file.
void CheckOutputs(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs);

// ToolError (usage) unless out ends in one of endings (any case), e.g. {".obj"}.
void RequireEnding(const std::string& out, std::initializer_list<const char*> endings);

}  // namespace ostra
