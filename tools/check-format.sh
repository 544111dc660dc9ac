#!/usr/bin/env bash
# Fails when a source file differs from the style in .clang-format; 'make format' applies it.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null ||
  { echo "check-format: clang-format is not installed (run 'make setup')" >&2; exit 127; }
# The files of the working tree: the tracked ones still there and the new ones not ignored.
sources() {
  git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' '*.c' |
    while IFS= read -r -d '' file; do
      if [ -f "$file" ]; then printf '%s\0' "$file"; fi
    done
}
if sources | sort -zu | xargs -0 clang-format --dry-run -Werror; then
  echo "check-format: every source file follows .clang-format"
else
  echo "check-format: the files above differ from .clang-format (run 'make format')" >&2
  exit 1
fi
