#!/usr/bin/env bash
# The in-memory cases in both builds, one after the other in one run: the native 64-bit
# cipher_timing, then the 32-bit Windows one under Wine, each beside libgcrypt of its own build.
# Usage: cipher_timing.sh NATIVE_BUILD WIN32_BUILD
set -euo pipefail
native=$1 win32=$2
here=$(dirname "$0")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$native/bin/cipher_timing" >"$out/64"
bash "$here/../tools/wine-run.sh" "$win32/wineprefix" "$win32/bin/cipher_timing.exe" | tr -d '\r' >"$out/32"
echo "hardware threads: $(head -n1 "$out/64" | cut -d' ' -f2) (64-bit), $(head -n1 "$out/32" | cut -d' ' -f2) (32-bit under Wine)"
awk '
  FNR == 1 { build = (FILENAME ~ /64$/) ? 64 : 32; threads[build] = $2; next }
  { rate[build, $1] = $2; unit[$1] = $3 }
  END {
    split("encrypt_128 encrypt_256 decrypt_128 decrypt_256 keysetup_128 keysetup_256", cases, " ")
    printf "| measure | 64-bit ours | 64-bit libgcrypt | ratio | 32-bit ours | 32-bit libgcrypt | ratio | 32 / 64 ours |\n"
    printf "|---|---|---|---|---|---|---|---|\n"
    for (i = 1; i <= 6; i++) {
      c = cases[i]; ours = c; sub(/decrypt/, "decrypt_threaded", ours)
      o64 = rate[64, "ours_" ours]; g64 = rate[64, "gcrypt_" c]
      o32 = rate[32, "ours_" ours]; g32 = rate[32, "gcrypt_" c]
      u = unit["ours_" ours]
      printf "| %s | %.1f %s | %.1f %s | %.2f | %.1f %s | %.1f %s | %.2f | %.2f |\n", \
        c, o64, u, g64, u, o64 / g64, o32, u, g32, u, o32 / g32, o32 / o64
    }
    for (k = 128; k <= 256; k += 128) {
      c = "decrypt_one_thread_" k
      printf "| %s | %.1f MB/s | | | %.1f MB/s | | | %.2f |\n", c, rate[64, "ours_" c], rate[32, "ours_" c], \
        rate[32, "ours_" c] / rate[64, "ours_" c]
    }
    for (k = 128; k <= 256; k += 128) {
      c = "decrypt_scaling_" k
      printf "| %s: threaded / (%d x one thread) | %.3f | | | %.3f | | | |\n", c, threads[64], \
        rate[64, "ours_" c], rate[32, "ours_" c]
      c = "decrypt_apart_" k
      printf "| %s: %d threads apart / (%d x one thread) | %.3f | | | %.3f | | | |\n", c, \
        threads[64], threads[64], rate[64, "ours_" c], rate[32, "ours_" c]
      s = "ours_decrypt_scaling_" k; a = "ours_decrypt_apart_" k
      printf "| decrypt_%s: threaded / threads apart | %.3f | | | %.3f | | | |\n", k, \
        rate[64, s] / rate[64, a], rate[32, s] / rate[32, a]
    }
    printf "| memcpy | %.0f MB/s | | | %.0f MB/s | | | %.2f |\n", rate[64, "memcpy"], rate[32, "memcpy"], \
      rate[32, "memcpy"] / rate[64, "memcpy"]
  }' "$out/64" "$out/32"
