#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a user of the installed program
# gets: both programs run, the help, desktop entry, metadata, icons, manual pages and completion
# are where the desktop looks for them and pass their validators.
# Usage: check-install.sh <build folder> <version> <with windows: ON|OFF>
set -euo pipefail
build=$1 version=$2 windows=$3

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
fail() { echo "安装检查失败 (install check failed): $*" >&2; exit 1; }

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
root=$dest/usr

# The command-line program runs from where it was installed.
out=$(printf 'abc\n' | "$root/bin/xingfan-cli" upper)
[ "$out" = "ABC" ] || fail "xingfan-cli upper gave '$out'"
"$root/bin/xingfan-cli" --version | grep -qF "$version" || fail "xingfan-cli --version"

# Its manual page lists the commands of its own help; the completion knows them too.
man=$root/share/man/man1/xingfan-cli.1.gz
[ -f "$man" ] || fail "no $man"
for command in $("$root/bin/xingfan-cli" --help | sed -n 's/^  \([a-z][a-z0-9-]*\) .*/\1/p'); do
    zcat "$man" | grep -qF "${command//-/\\-}" || fail "manual page lacks $command"
    grep -qw -- "$command" "$root/share/bash-completion/completions/xingfan-cli" || fail "completion lacks $command"
done
bash -n "$root/share/bash-completion/completions/xingfan-cli" || fail "completion script does not parse"
[ -f "$root/share/doc/xingfan/copyright" ] || fail "no copyright file"

[ "$windows" = ON ] || exit 0

"$root/bin/xingfan" --version | grep -qF "$version" || fail "xingfan --version"
"$root/bin/xingfan" --help | grep -qF "FILE" || fail "xingfan --help"
help=$root/share/xingfan/help/index.html
[ -f "$help" ] || fail "no installed help at $help"
grep -qF 'id="cli"' "$help" || fail "the help lacks the command line"
desktop-file-validate "$root/share/applications/xingfan.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/share/metainfo/cn.xingfan.xingfan.metainfo.xml" >/dev/null ||
    fail "AppStream metadata"
[ -f "$root/share/icons/hicolor/scalable/apps/xingfan.svg" ] || fail "no scalable icon"
for size in 16 32 48 64 128 256; do
    png=$root/share/icons/hicolor/${size}x${size}/apps/xingfan.png
    file "$png" | grep -qF "$size x $size" || fail "icon $png"
done
zcat "$root/share/man/man1/xingfan.1.gz" | grep -qF "xingfan-cli" || fail "xingfan(1)"
echo "安装检查通过 (install check passed)"
