#!/bin/bash
# A puzzle file, a transfer code and a share text that the game wrote decode with standard tools alone.
# Arguments: the workshop test program, the settings file holding the share pass phrase and salt.
set -euo pipefail
program=$1
settings=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

VRELLIN_UGC_SAMPLES=$out "$program" --gtest_filter='UgcFilesForTools.*' >"$out/log" || { cat "$out/log"; exit 1; }
zuro=$(echo "$out"/Ugcs/*/main.zuro)

check_title() {
    python3 -c 'import json, sys; sys.exit(json.load(sys.stdin)["title"] != "外来的汤")'
}
check_story_row() {
    python3 -c 'import json, sys; sys.exit(json.load(sys.stdin)["storyFlowData"]["title"] != "外来的汤")'
}

# main.zuro: Base64 of raw Deflate of the JSON.
base64 -d "$zuro" | python3 -c 'import sys, zlib; sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read(), -15))' |
    check_story_row

# The transfer code: Base64 of gzip of compact JSON.
base64 -d "$out/code.txt" | gzip -dc | check_title

# The share text: AES-256-CBC between its markers, key and vector from PBKDF2-HMAC-SHA1.
read -r key iv < <(python3 - "$settings" <<'PY'
import hashlib, json, sys
settings = json.load(open(sys.argv[1]))
derived = hashlib.pbkdf2_hmac("sha1", settings["sharePassPhrase"].encode(), settings["shareSalt"].encode(), 1000, 48)
print(derived[:32].hex(), derived[32:].hex())
PY
)
python3 -c 'import sys; t = open(sys.argv[1], encoding="utf-8").read(); print(t.split("#Code:TovaskStart#")[1].split("#Code:TovaskEnd#")[0])' "$out/share.txt" |
    openssl enc -d -aes-256-cbc -K "$key" -iv "$iv" -base64 -A | check_story_row
