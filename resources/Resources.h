#pragma once

#include <string>

// Registers the compiled-in resources. The resources live in a static library,
// whose registration the linker would drop unless something calls it; safe to call
// more than once.
void InitResources();

// Resource path of a named icon resource, e.g. ":/icons/Z_INPUT_OFF".
std::string IconResourcePath(const std::string& name);
