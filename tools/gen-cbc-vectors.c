/* Writes the core tests' outside answers for the cipher-block chaining and the container:
 * Twofish-CBC vectors from libgcrypt and nettle, and containers of known data built from the
 * layout alone.
 *
 *   cc -o gen-cbc-vectors tools/gen-cbc-vectors.c $(pkg-config --cflags --libs libgcrypt nettle)
 *   ./gen-cbc-vectors cbc > tests/core/data/twofish-cbc.txt
 *   ./gen-cbc-vectors containers > tests/core/data/containers.txt
 *
 * Nothing here comes from the engine's sources. libgcrypt's Twofish takes 128- and 256-bit keys
 * only, so 192-bit keys go through nettle; the two libraries are held against each other on the
 * others. Neither has a schedule for 4- and 8-byte keys: those containers use a plain Twofish
 * written out from the Twofish paper below, with the h of the one-word key schedule, which is
 * held against the libraries on every other key first. */
#include <gcrypt.h>
#include <nettle/cbc.h>
#include <nettle/twofish.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void Fail(const char* what) {
    fprintf(stderr, "gen-cbc-vectors: %s\n", what);
    exit(1);
}

/* ---- Twofish from the paper, without tables: slow and plain ---- */

/* Multiplication in GF(2^8) modulo the given polynomial (section 4.2: 0x169, section 4.3: 0x14D).
 */
static uint8_t GfMul(uint8_t a, uint8_t b, unsigned poly) {
    unsigned product = 0, x = a;
    for (int bit = 0; bit < 8; ++bit) {
        if (b & (1u << bit)) {
            product ^= x;
        }
        x <<= 1;
        if (x & 0x100) {
            x ^= poly;
        }
    }
    return (uint8_t)product;
}

/* Section 4.3.5: q0 and q1 from four 4-bit permutations each. */
static const uint8_t kT[2][4][16] = {
    {{0x8, 0x1, 0x7, 0xD, 0x6, 0xF, 0x3, 0x2, 0x0, 0xB, 0x5, 0x9, 0xE, 0xC, 0xA, 0x4},
     {0xE, 0xC, 0xB, 0x8, 0x1, 0x2, 0x3, 0x5, 0xF, 0x4, 0xA, 0x6, 0x7, 0x0, 0x9, 0xD},
     {0xB, 0xA, 0x5, 0xE, 0x6, 0xD, 0x9, 0x0, 0xC, 0x8, 0xF, 0x3, 0x2, 0x4, 0x7, 0x1},
     {0xD, 0x7, 0xF, 0x4, 0x1, 0x2, 0x6, 0xE, 0x9, 0xB, 0x3, 0x0, 0x8, 0x5, 0xC, 0xA}},
    {{0x2, 0x8, 0xB, 0xD, 0xF, 0x7, 0x6, 0xE, 0x3, 0x1, 0x9, 0x4, 0x0, 0xA, 0xC, 0x5},
     {0x1, 0xE, 0x2, 0xB, 0x4, 0xC, 0x3, 0x7, 0x6, 0xD, 0xA, 0x5, 0xF, 0x9, 0x0, 0x8},
     {0x4, 0xC, 0x7, 0x5, 0x1, 0x6, 0x9, 0xA, 0x0, 0xE, 0xD, 0x8, 0x2, 0xB, 0x3, 0xF},
     {0xB, 0x9, 0x5, 0x1, 0xC, 0x3, 0xD, 0xE, 0x6, 0x4, 0x7, 0xF, 0x2, 0x0, 0x8, 0xA}}};

static uint8_t Q(int which, uint8_t x) {
    unsigned a = x >> 4, b = x & 15;
    for (int half = 0; half < 2; ++half) {
        const unsigned a1 = a ^ b;
        const unsigned b1 = (a ^ (((b >> 1) | (b << 3)) & 15) ^ (8 * a)) & 15;
        a = kT[which][2 * half][a1];
        b = kT[which][2 * half + 1][b1];
    }
    return (uint8_t)(16 * b + a);
}

/* Section 4.2: the MDS matrix. */
static const uint8_t kMds[4][4] = {{0x01, 0xEF, 0x5B, 0x5B},
                                   {0x5B, 0xEF, 0xEF, 0x01},
                                   {0xEF, 0x5B, 0x01, 0xEF},
                                   {0xEF, 0x01, 0xEF, 0x5B}};

/* Section 4.3: the Reed-Solomon matrix. */
static const uint8_t kRs[4][8] = {{0x01, 0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E},
                                  {0xA4, 0x56, 0x82, 0xF3, 0x1E, 0xC6, 0x68, 0xE5},
                                  {0x02, 0xA1, 0xFC, 0xC1, 0x47, 0xAE, 0x3D, 0x19},
                                  {0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E, 0x03}};

static uint8_t Byte(uint32_t w, int i) {
    return (uint8_t)(w >> (8 * i));
}
static uint32_t Rol(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}
static uint32_t Ror(uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

static uint32_t Le32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = Byte(v, i);
    }
}

/* Section 4.3.2: h(X, L) for a list of k words. For k = 1 the stage of L1 is left out as well,
 * so the input passes q0, q0, q1, q1, the bytes of L0, and the outermost q1, q0, q1, q0. */
static uint32_t H(uint32_t x, const uint32_t* l, int k) {
    uint8_t y[4] = {Byte(x, 0), Byte(x, 1), Byte(x, 2), Byte(x, 3)};
    static const int kStage4[4] = {1, 0, 0, 1}, kStage3[4] = {1, 1, 0, 0};
    static const int kStage2[4] = {0, 1, 0, 1}, kStage1[4] = {0, 0, 1, 1}, kOuter[4] = {1, 0, 1, 0};
    for (int j = 0; j < 4; ++j) {
        if (k == 4) {
            y[j] = Q(kStage4[j], y[j]) ^ Byte(l[3], j);
        }
        if (k >= 3) {
            y[j] = Q(kStage3[j], y[j]) ^ Byte(l[2], j);
        }
        if (k >= 2) {
            y[j] = Q(kStage2[j], y[j]) ^ Byte(l[1], j);
        }
        y[j] = Q(kOuter[j], Q(kStage1[j], y[j]) ^ Byte(l[0], j));
    }
    uint32_t z = 0;
    for (int i = 0; i < 4; ++i) {
        uint8_t zi = 0;
        for (int j = 0; j < 4; ++j) {
            zi ^= GfMul(kMds[i][j], y[j], 0x169);
        }
        z |= (uint32_t)zi << (8 * i);
    }
    return z;
}

typedef struct {
    uint32_t k[40];
    uint32_t s[4];
    int words;
} PlainTwofish;

/* Section 4.3: key bytes of 8, 16, 24 or 32; shorter keys are padded with zeros to 8 first. */
static void PlainSchedule(PlainTwofish* t, const uint8_t* key, size_t length) {
    uint8_t padded[32] = {0};
    memcpy(padded, key, length);
    t->words = length <= 8 ? 1 : (int)(length / 8);
    uint32_t even[4] = {0}, odd[4] = {0};
    for (int i = 0; i < t->words; ++i) {
        even[i] = Le32(padded + 8 * i);
        odd[i] = Le32(padded + 8 * i + 4);
        uint32_t s = 0;
        for (int row = 0; row < 4; ++row) {
            uint8_t sum = 0;
            for (int c = 0; c < 8; ++c) {
                sum ^= GfMul(kRs[row][c], padded[8 * i + c], 0x14D);
            }
            s |= (uint32_t)sum << (8 * row);
        }
        t->s[t->words - 1 - i] = s; /* S = (S_k-1, ..., S_0) */
    }
    for (uint32_t i = 0; i < 20; ++i) {
        const uint32_t a = H(2 * i * 0x01010101u, even, t->words);
        const uint32_t b = Rol(H((2 * i + 1) * 0x01010101u, odd, t->words), 8);
        t->k[2 * i] = a + b;
        t->k[2 * i + 1] = Rol(a + 2 * b, 9);
    }
}

/* Section 4.1: whitening, sixteen rounds of F, the undone last swap, output whitening. */
static void PlainEncrypt(const PlainTwofish* t, uint8_t* block) {
    uint32_t r[4];
    for (int i = 0; i < 4; ++i) {
        r[i] = Le32(block + 4 * i) ^ t->k[i];
    }
    for (int round = 0; round < 16; ++round) {
        const uint32_t t0 = H(r[0], t->s, t->words);
        const uint32_t t1 = H(Rol(r[1], 8), t->s, t->words);
        const uint32_t f0 = t0 + t1 + t->k[2 * round + 8];
        const uint32_t f1 = t0 + 2 * t1 + t->k[2 * round + 9];
        const uint32_t next[4] = {Ror(r[2] ^ f0, 1), Rol(r[3], 1) ^ f1, r[0], r[1]};
        memcpy(r, next, sizeof(r));
    }
    for (int i = 0; i < 4; ++i) {
        PutLe32(block + 4 * i, r[(i + 2) % 4] ^ t->k[i + 4]);
    }
}

/* CBC from a zero vector: each plain block is XORed with the cipher block before it. */
static void PlainCbc(const uint8_t* key, size_t keyLength, uint8_t* data, size_t length) {
    PlainTwofish t;
    PlainSchedule(&t, key, keyLength);
    uint8_t chain[16] = {0};
    for (size_t offset = 0; offset < length; offset += 16) {
        for (size_t i = 0; i < 16; ++i) {
            data[offset + i] ^= chain[i];
        }
        PlainEncrypt(&t, data + offset);
        memcpy(chain, data + offset, 16);
    }
}

/* ---- the libraries ---- */

static void GcryptCbc(const uint8_t* key, size_t keyLength, uint8_t* data, size_t length) {
    gcry_cipher_hd_t handle;
    const int algorithm = keyLength == 16 ? GCRY_CIPHER_TWOFISH128 : GCRY_CIPHER_TWOFISH;
    const uint8_t iv[16] = {0};
    if (gcry_cipher_open(&handle, algorithm, GCRY_CIPHER_MODE_CBC, 0) ||
        gcry_cipher_setkey(handle, key, keyLength) || gcry_cipher_setiv(handle, iv, sizeof(iv)) ||
        gcry_cipher_encrypt(handle, data, length, NULL, 0)) {
        Fail("libgcrypt refused Twofish-CBC");
    }
    gcry_cipher_close(handle);
}

static void NettleCbc(const uint8_t* key, size_t keyLength, uint8_t* data, size_t length) {
    struct twofish_ctx context;
    uint8_t iv[TWOFISH_BLOCK_SIZE] = {0};
    twofish_set_key(&context, keyLength, key);
    cbc_encrypt(&context, (nettle_cipher_func*)twofish_encrypt, TWOFISH_BLOCK_SIZE, iv, length,
                data, data);
}

/* The answer for 16-, 24- or 32-byte keys: libgcrypt's, or nettle's where libgcrypt has no
 * 192-bit Twofish; the other library and the plain Twofish must agree wherever they can. */
static void LibraryCbc(const uint8_t* key, size_t keyLength, uint8_t* data, size_t length) {
    uint8_t* nettle = malloc(length + 1);
    uint8_t* plain = malloc(length + 1);
    memcpy(nettle, data, length);
    memcpy(plain, data, length);
    NettleCbc(key, keyLength, nettle, length);
    PlainCbc(key, keyLength, plain, length);
    if (keyLength == 24) {
        memcpy(data, nettle, length);
    } else {
        GcryptCbc(key, keyLength, data, length);
        if (memcmp(nettle, data, length) != 0) {
            Fail("nettle disagrees with libgcrypt");
        }
    }
    if (memcmp(plain, data, length) != 0) {
        Fail("the plain Twofish disagrees with the libraries");
    }
    free(nettle);
    free(plain);
}

static void ContainerCbc(const uint8_t* key, size_t keyLength, uint8_t* data, size_t length) {
    if (keyLength < 16) {
        PlainCbc(key, keyLength, data, length);
    } else {
        LibraryCbc(key, keyLength, data, length);
    }
}

/* ---- output ---- */

static void PrintHex(const uint8_t* bytes, size_t length) {
    putchar('`');
    for (size_t i = 0; i < length; ++i) {
        printf("%02X", bytes[i]);
    }
    putchar('`');
}

static void WriteCbcVectors(void) {
    static const uint8_t kKey[32] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                     0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10,
                                     0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                     0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    puts("# Twofish in cipher-block chaining mode from an all-zero initial vector, as libgcrypt "
         "computes it");
    puts("# for 128- and 256-bit keys and nettle for 192-bit ones (libgcrypt has no 192-bit "
         "Twofish; the");
    puts("# two agree on the others). Written by tools/gen-cbc-vectors.c, from the source folder:");
    puts("#   cc -o gen-cbc-vectors tools/gen-cbc-vectors.c $(pkg-config --cflags --libs libgcrypt "
         "nettle)");
    puts("#   ./gen-cbc-vectors cbc > tests/core/data/twofish-cbc.txt");
    puts("# The keys are those of the published tables, cut to 128, 192 and 256 bits. Every plain "
         "block is");
    puts("# 000102...0F, so only the chaining makes the cipher blocks differ.");
    puts("# Key, plain data and cipher data as hexadecimal bytes in the order they are fed to the "
         "cipher.");
    puts("");
    puts("| key | plain data | cipher data |");
    puts("|---|---|---|");
    for (size_t keyLength = 16; keyLength <= 32; keyLength += 8) {
        for (size_t blocks = 0; blocks <= 4; ++blocks) {
            uint8_t plain[64], cipher[64];
            for (size_t i = 0; i < 16 * blocks; ++i) {
                plain[i] = (uint8_t)(i % 16);
            }
            memcpy(cipher, plain, sizeof(plain));
            LibraryCbc(kKey, keyLength, cipher, 16 * blocks);
            printf("| ");
            PrintHex(kKey, keyLength);
            printf(" | ");
            PrintHex(plain, 16 * blocks);
            printf(" | ");
            PrintHex(cipher, 16 * blocks);
            puts(" |");
        }
    }
}

typedef struct {
    const char* phrase; /* Windows-1252 bytes, one per character */
    uint32_t filler1, filler2;
    const char* plain;
} ContainerCase;

/* One or more per key size of the rule: 32, 64 (twice: padded and full), 128, 192, 256 bits,
 * the 256-bit ones once cut from 40 characters and once around empty data. Plain lengths give
 * the smallest and the largest overhead (12 and 27) and several blocks. */
static const ContainerCase kContainers[] = {
    {"Ofen", 0x00000000u, 0x7FFFFFFFu, "Hallo"},
    {"Wolke7", 0x12345678u, 0x0BADCAFEu, "Mond"},
    {"Schatz99", 0x7FFFFFFFu, 0x00000001u, "Acht Zeichen, ein Wort."},
    {"T\xFCr und Tor", 0x2468ACE0u, 0x13579BDFu, "Ein Text, der drei Bloecke fuellt."},
    {"siebzehn Zeichen!", 0x00C0FFEEu, 0x7EEDFACEu, "Zwanzig Bytes, genau"},
    {"vierzig Zeichen lang, abgeschnitten auf 32", 0x55555555u, 0x2AAAAAAAu,
     "Ein laengerer Text ueber mehrere Bloecke, damit die Verkettung zaehlt."},
    {"fuenfundzwanzig Zeichen!!", 0x0000FFFFu, 0x7FFF0000u, ""},
};

static size_t KeySizeFor(size_t characters) {
    return characters <= 4    ? 4
           : characters <= 8  ? 8
           : characters <= 16 ? 16
           : characters <= 24 ? 24
                              : 32;
}

/* The phrase's Windows-1252 bytes as UTF-8: its letters beyond ASCII are Latin-1 ones, whose
 * code points equal their bytes. */
static void PrintPhrase(const char* phrase) {
    putchar('"');
    for (const unsigned char* p = (const unsigned char*)phrase; *p; ++p) {
        if (*p < 0x80) {
            putchar(*p);
        } else if (*p >= 0xA0) {
            putchar(0xC0 | (*p >> 6));
            putchar(0x80 | (*p & 0x3F));
        } else {
            Fail("phrase byte outside Latin-1");
        }
    }
    putchar('"');
}

static void WriteContainers(void) {
    puts("# Containers of known plain data under known pass phrases and filler words, for every "
         "key size");
    puts("# of the pass-phrase rule. Written by tools/gen-cbc-vectors.c, from the source folder:");
    puts("#   cc -o gen-cbc-vectors tools/gen-cbc-vectors.c $(pkg-config --cflags --libs libgcrypt "
         "nettle)");
    puts("#   ./gen-cbc-vectors containers > tests/core/data/containers.txt");
    puts("# Built from the layout alone: filler word 1, filler word 2 and the plain length as "
         "little-endian");
    puts("# words, the plain bytes, zero bytes up to a multiple of 16, Twofish-CBC from a zero "
         "vector. The");
    puts("# key is the pass phrase's Windows-1252 bytes cut or zero-filled to the size its "
         "character count");
    puts("# selects. 16 and 32 key bytes: libgcrypt's Twofish-CBC; 24: nettle's. 4 and 8 key "
         "bytes, which");
    puts("# neither has a schedule for: the generator's Twofish from the paper, with the one-word "
         "schedule");
    puts("# (h without the stage of L1) and 4 bytes zero-filled to 8; it matches both on all the "
         "others.");
    puts("# Pass phrases as text, filler words as hexadecimal numbers, plain data and containers "
         "as hex bytes.");
    puts("");
    puts("| pass phrase | key bytes | filler word 1 | filler word 2 | plain data | container |");
    puts("|---|---|---|---|---|---|");
    for (size_t c = 0; c < sizeof(kContainers) / sizeof(kContainers[0]); ++c) {
        const ContainerCase* item = &kContainers[c];
        const size_t characters = strlen(item->phrase);
        const size_t keyLength = KeySizeFor(characters);
        uint8_t key[32] = {0};
        memcpy(key, item->phrase, characters < keyLength ? characters : keyLength);

        const size_t plainLength = strlen(item->plain);
        const size_t length = (plainLength + 12 + 15) / 16 * 16;
        uint8_t* data = calloc(length, 1);
        PutLe32(data, item->filler1);
        PutLe32(data + 4, item->filler2);
        PutLe32(data + 8, (uint32_t)plainLength);
        memcpy(data + 12, item->plain, plainLength);
        ContainerCbc(key, keyLength, data, length);

        printf("| ");
        PrintPhrase(item->phrase);
        printf(" | %zu | %08X | %08X | ", keyLength, (unsigned)item->filler1,
               (unsigned)item->filler2);
        PrintHex((const uint8_t*)item->plain, plainLength);
        printf(" | ");
        PrintHex(data, length);
        puts(" |");
        free(data);
    }
}

int main(int argc, char** argv) {
    if (!gcry_check_version(GCRYPT_VERSION)) {
        Fail("libgcrypt version mismatch");
    }
    gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    if (argc == 2 && strcmp(argv[1], "cbc") == 0) {
        WriteCbcVectors();
    } else if (argc == 2 && strcmp(argv[1], "containers") == 0) {
        WriteContainers();
    } else {
        Fail("usage: gen-cbc-vectors cbc|containers");
    }
    return 0;
}
