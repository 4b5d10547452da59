#!/usr/bin/env bash
# Builds the layers under the number input with em++ (WebAssembly, where
# long has 32 bits) and runs the cases of number_input.cpp under node.
#   tests/wasm32/number_input.sh SOURCE_DIR WORK_DIR
set -eu
SRC=${1:?usage: number_input.sh SOURCE_DIR WORK_DIR}
WORK=${2:?usage: number_input.sh SOURCE_DIR WORK_DIR}
mkdir -p "$WORK"
S=$SRC/src
includes=()
for layer in pc lowlevel txtwnd wndutil hosts/core hosts/headless; do includes+=(-I"$S/$layer/include"); done
includes+=(-I"$S/pc/internal")
# The page's platform is POSIX's, as the web build's.
sources=("$S"/pc/*.cpp "$S"/pc/posix/*.cpp "$S"/lowlevel/*.cpp "$S"/txtwnd/*.cpp "$S"/wndutil/*.cpp
         "$S"/hosts/core/*.cpp "$S"/hosts/headless/*.cpp)
# The headless host ends a script by unwinding: exceptions must be caught.
em++ -std=c++20 -O1 -fexceptions -sENVIRONMENT=node -sSINGLE_FILE=1 "${includes[@]}" \
    "${sources[@]}" "$SRC/tests/wasm32/number_input.cpp" -o "$WORK/number_input.js"
node "$WORK/number_input.js"
