// Wiping of secrets in a way the compiler may not optimise away.
#pragma once

#include <cstddef>

void SecureWipe(void* data, std::size_t size);
