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
  echo '[EXIT STATUS]'
  echo '0 when the command did its work, 1 when it failed (the reason is on standard error),'
  echo '2 when its arguments were wrong.'
} >"$include"
help2man --no-info --no-discard-stderr --section 1 \
  --name "Sega Genesis Sonic ROM tools without windows" \
  --include "$include" --output "$out" "$cli"
