#!/usr/bin/env bash
# Writes the manual page of zelvane-cli from its own help texts, so the page never drifts from
# the program: help2man for the page, and a COMMANDS section with every command's --help.
#   make-man-page.sh PATH/TO/zelvane-cli OUT.1
set -euo pipefail
cli="$1"
out="$2"
include=$(mktemp)
trap 'rm -f "$include"' EXIT
{
  echo '[COMMANDS]'
  for command in $("$cli" --help | awk '/^commands:/ { listing = 1; next } listing && /^  [a-z]/ { print $1 }'); do
    echo ".SS $command"
    echo '.nf'
    # Backslashes and leading dots would be read as roff requests.
    "$cli" "$command" --help | sed -e 's/\\/\\e/g' -e 's/^\([.'"'"']\)/\\\&\1/'
    echo '.fi'
  done
  echo '[SMD IMAGES]'
  echo 'identify, checksum, fields, set, ips, bps and patch also take a ROM in the SMD copier form'
  echo '(a 512-byte header, then 16 KiB blocks of odd and even bytes apart). They show what the BIN'
  echo 'form holds; checksum \-\-fix and set write only the bytes they change, in the SMD'"'"'s own'
  echo 'interleaved places, and never change its header or length. A patched SMD is written as an SMD'
  echo '(header kept, block count updated) unless the output name ends in .bin; a result that is not'
  echo 'whole 16 KiB blocks is refused. A file is an SMD when its length is 512 plus a multiple of'
  echo '16384 and bytes 8 and 9 hold 0xAA 0xBB, or its first block holds "SEGA" at 0x100 once'
  echo 'de-interleaved; a file holding "SEGA" at 0x100 itself is a BIN whatever its length.'
  echo '[JSON]'
  echo 'fields \-\-json prints one array of objects with name, label, value (always a text, as the'
  echo 'plain listing prints it), offset and size. set \-\-from FILE (or \- for standard input) reads'
  echo 'such an array; only name and value are needed. Every name and value is checked before'
  echo 'anything is written.'
  echo '[EXIT STATUS]'
  echo '0 when the command did its work, 1 when it failed (the reason is on standard error),'
  echo '2 when its arguments were wrong.'
} >"$include"
help2man --no-info --no-discard-stderr --section 1 \
  --name "Sega Genesis Sonic ROM tools without windows" \
  --include "$include" --output "$out" "$cli"
