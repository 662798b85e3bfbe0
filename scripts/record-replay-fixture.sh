#!/usr/bin/env bash
# Records the session kept in tests/data/replays/ again: a fresh save, a few minutes of play
# through the console. Run it after a content change makes the kept recording stale.
set -euo pipefail
cd "$(dirname "$0")/.."
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
out=tests/data/replays/first-minutes.jsonl.gz
{
  echo '{"cmd":"advance","seconds":3}'
  echo '{"cmd":"stick","x":0.4,"y":1}'
  echo '{"cmd":"advance","seconds":3}'
  echo '{"cmd":"stick","x":-1,"y":0.2}'
  echo '{"cmd":"advance","seconds":2}'
  echo '{"cmd":"stick","x":0,"y":0}'
  echo '{"cmd":"gui","name":"ShopGUI","open":true}'
  echo '{"cmd":"advance","seconds":1}'
  echo '{"cmd":"gui","name":"ShopGUI","open":false}'
  echo '{"cmd":"advance","seconds":130}'
  echo '{"cmd":"quit"}'
} | build/cornermart --headless --console --save-dir "$save" --start-time 2026-12-26T09:00:00 \
    --record "$out" > /dev/null
echo "recorded $out"
