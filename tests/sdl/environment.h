#pragma once
// The tests' changes to their own environment, where SDL reads its settings, on every platform.
#include <optional>
#include <string>

namespace koromu {

// Sets NAME, or unsets it when there is no value.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);

}  // namespace koromu
