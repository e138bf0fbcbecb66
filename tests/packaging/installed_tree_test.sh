#!/usr/bin/env bash
# Installs the build into a scratch root, as a package build does, and
# checks it with the tools distributions and software centres use: the
# desktop entry validator, the AppStream validator and catalog composer,
# man's own warnings, and the binary's dynamic section.
#   installed_tree_test.sh CMAKE BUILD_DIR SCRATCH_DIR APPLICATION_ID
set -u
cmake=$1 build=$2 scratch=$3 app_id=$4

PASSED=0 FAILED=0
pass() { PASSED=$((PASSED + 1)); echo "ok: $*"; }
failed() { FAILED=$((FAILED + 1)); echo "FAIL: $*" >&2; }
# Runs "$@"; passes if it succeeds and prints nothing but what $expect allows.
clean_run() {
    local what=$1 out
    shift
    if out=$("$@" 2>&1) && [ -z "$(grep -v -e '^$' -e "${expect:-^$}" <<<"$out")" ]; then
        pass "$what"
    else
        failed "$what:"$'\n'"$out"
    fi
}

for tool in desktop-file-validate appstreamcli man readelf; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (./dev.sh test installs it)" >&2; exit 1; }
done
[ -x /usr/libexec/appstreamcli-compose ] ||
    { echo "FAIL: appstreamcli compose is not installed (./dev.sh test installs appstream-compose)" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
root=$scratch/root
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >/dev/null || { echo "FAIL: install" >&2; exit 1; }

expect='' clean_run "desktop-file-validate" desktop-file-validate "$root/usr/share/applications/$app_id.desktop"

# The metainfo is written in the AppStream 1.0 format. The application id
# lies in the reserved .example domain, whose top-level name the validator
# does not know; that information is all it may say. A validator older than
# 1.0 does not know the tags that format brought, and says so as
# information; those tags, by name, are all it may say besides.
validator=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
tolerated='^$'
if [ "$(printf '%s\n' "$validator" 1.0 | sort -V | head -n 1)" != 1.0 ]; then
    tolerated="^I: $app_id:[0-9]*: unknown-tag developer\$"
fi
out=$(appstreamcli validate-tree --strict --no-net --override=cid-maybe-not-rdns=pedantic "$root" 2>&1)
rc=$?
issues=$(grep -E '^ *[EWIP]: ' <<<"$out" | sed 's/^ *//')
if [ -n "$(grep -v -e "$tolerated" <<<"$issues")" ]; then
    failed "appstreamcli $validator validate-tree --strict:"$'\n'"$out"
elif [ "$rc" -ne 0 ] && [ -z "$issues" ]; then
    failed "appstreamcli $validator validate-tree --strict failed without naming an issue:"$'\n'"$out"
else
    pass "appstreamcli $validator validate-tree --strict${issues:+ (tolerated: ${issues//$'\n'/; })}"
fi

# A software centre shows only what the catalog composer keeps: the
# component with its icons of 64 px and more.
out=$scratch/catalog
if appstreamcli compose --no-net --origin=tracuu --result-root="$out" --hints-dir="$out/hints" "$root" >/dev/null 2>&1; then
    catalog=$(zcat "$out"/usr/share/swcatalog/xml/tracuu.xml.gz 2>/dev/null)
    grep -q "<id>$app_id</id>" <<<"$catalog" && pass "compose keeps the component" ||
        failed "compose dropped the component: $(cat "$out/hints/tracuu.hints.yaml" 2>/dev/null | tail -n 20)"
    # The catalog names each cached icon; its format is compose's choice
    # (PNG, or JPEG XL from AppStream 1.2 on).
    for size in 64 128; do
        icon=$(sed -n "s|.*<icon type=\"cached\" width=\"$size\" height=\"$size\">\([^<]*\)</icon>.*|\1|p" <<<"$catalog" | head -n 1)
        [ -n "$icon" ] && [ -s "$out/usr/share/swcatalog/icons/tracuu/${size}x$size/$icon" ] &&
            pass "compose caches the $size px icon ($icon)" || failed "compose has no $size px icon"
    done
else
    failed "appstreamcli compose failed"
fi

# What lintian asks of a man page: man renders it without a warning.
page=$root/usr/share/man/man1/tracuu.1
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] && pass "man page renders without warnings" || failed "man page warnings: $warnings"
man_out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
grep -q 'takes no options' <<<"$man_out" && pass "man page shows" || failed "man page does not show"

# The installed program finds its libraries through the system alone.
if readelf -d "$root/usr/bin/tracuu" | grep -Eq 'RPATH|RUNPATH'; then
    failed "the installed binary has a search path: $(readelf -d "$root/usr/bin/tracuu" | grep -E 'RPATH|RUNPATH')"
else
    pass "no RPATH or RUNPATH in the installed binary"
fi

echo "$PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
