// Wiping on Linux: explicit_bzero is never elided.
#include "core/crypto/SecureWipe.h"

#include <string.h>

void SecureWipe(void* data, std::size_t size) {
    if (data != nullptr && size != 0) {
        explicit_bzero(data, size);
    }
}
