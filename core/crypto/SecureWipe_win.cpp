// Wiping on Windows: SecureZeroMemory writes through volatile stores.
#include "core/crypto/SecureWipe.h"

#include <windows.h>

void SecureWipe(void* data, std::size_t size) {
    if (data != nullptr && size != 0) {
        SecureZeroMemory(data, size);
    }
}
