#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what the tree's .clang-format makes of it.
set -euo pipefail
cd "$1"
if ! command -v clang-format >/dev/null; then
    echo "clang-format is not installed (scripts/deps installs it)" >&2
    exit 1
fi
if ! git ls-files -z -- '*.cpp' '*.h' | xargs -0 -P 4 -n 40 clang-format --dry-run -Werror 2>/tmp/format-check.$$; then
    grep -o '^[^:]*\.\(cpp\|h\):' /tmp/format-check.$$ | sort -u | sed 's/:$//; s/^/not formatted (run clang-format -i on it): /' >&2
    rm -f /tmp/format-check.$$
    exit 1
fi
rm -f /tmp/format-check.$$
echo "all C++ files formatted"
