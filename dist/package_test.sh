#!/usr/bin/env bash
# Builds the Debian packages into a temporary folder and checks each one: it holds its program,
# desktop entry, metainfo and icons and nothing else, the desktop entry and metainfo validate,
# every PNG icon has its folder's size, and the dependencies name the libraries the binaries
# link (dpkg-shlibdeps) and what the programs load at run time.
#   package_test.sh CPACK CPACK_CONFIG PROGRAM... [tavro-mdb-reader]
# Exits 77 (skipped) when a tool it needs is not installed.
set -euo pipefail

cpack=$1
config=$2
shift 2
programs=()
mdb_reader=no
for arg in "$@"; do
    if [ "$arg" = tavro-mdb-reader ]; then mdb_reader=yes; else programs+=("$arg"); fi
done

for tool in dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! "$cpack" --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack could not build the packages"
    exit 1
fi

sizes=(16 22 24 32 48 64 128 256)

for program in "${programs[@]}"; do
    case $program in
    tavro)
        id=io.github.tavelin.Tavro
        categories="Office;Calendar;ContactManagement;"
        needs=(fonts-liberation2 breeze-icon-theme libqt6svg6 libqt6widgets6)
        ;;
    korvanda)
        id=io.github.tavelin.Korvanda
        categories="Game;ArcadeGame;"
        needs=(fonts-liberation2 libqt6multimedia6 libqt6widgets6)
        ;;
    *) fail "no expectations for program $program"; continue ;;
    esac
    debs=("$work/out/${program}_"*.deb)
    if [ ! -f "${debs[0]}" ] || [ ${#debs[@]} -ne 1 ]; then
        fail "expected one ${program}_*.deb, found: $(ls "$work/out")"
        continue
    fi
    deb=${debs[0]}

    expected=("usr/bin/$program"
              "usr/share/applications/$id.desktop"
              "usr/share/metainfo/$id.metainfo.xml"
              "usr/share/icons/hicolor/scalable/apps/$id.svg")
    for s in "${sizes[@]}"; do
        expected+=("usr/share/icons/hicolor/${s}x${s}/apps/$id.png")
    done
    if [ "$program" = tavro ] && [ $mdb_reader = yes ]; then
        expected+=("usr/libexec/tavro/tavro-mdb-reader")
    fi
    printf '%s\n' "${expected[@]}" | sort >"$work/expected"
    # Every entry that is not a folder, without the leading "./".
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$work/actual"
    if ! diff -u "$work/expected" "$work/actual" >"$work/diff"; then
        fail "$program's package does not hold what it should (- missing, + extra):"
        cat "$work/diff"
    fi

    root="$work/root-$program"
    dpkg-deb -x "$deb" "$root"
    for exe in "usr/bin/$program" $([ "$program" = tavro ] && [ $mdb_reader = yes ] &&
                                    echo usr/libexec/tavro/tavro-mdb-reader); do
        [ -x "$root/$exe" ] || fail "$exe is not an executable file"
    done
    desktop="$root/usr/share/applications/$id.desktop"
    if [ -f "$desktop" ]; then
        # Clean means not even a hint.
        if ! desktop-file-validate "$desktop" >"$work/dfv.log" 2>&1 || [ -s "$work/dfv.log" ]; then
            cat "$work/dfv.log"
            fail "$id.desktop does not validate cleanly"
        fi
        grep -qx "Categories=$categories" "$desktop" || fail "$id.desktop is not in $categories"
        grep -qx "Icon=$id" "$desktop" || fail "$id.desktop does not name the icon $id"
        grep -qx "Exec=$program" "$desktop" || fail "$id.desktop does not start $program"
    fi
    metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
    if [ -f "$metainfo" ]; then
        # Clean means no error, warning or remark either.
        if ! appstreamcli validate --no-net "$metainfo" >"$work/as.log" 2>&1 ||
            grep -Eq '^ *[EWI]: ' "$work/as.log"; then
            cat "$work/as.log"
            fail "$id.metainfo.xml does not validate cleanly"
        fi
        grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
            fail "$id.metainfo.xml does not launch $id.desktop"
    fi
    for s in "${sizes[@]}"; do
        png="$root/usr/share/icons/hicolor/${s}x${s}/apps/$id.png"
        [ -f "$png" ] || continue
        # A PNG's width and height are the big-endian words at bytes 16 and 20.
        read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
        [ "$w" = "$s" ] && [ "$h" = "$s" ] || fail "$id.png in ${s}x${s} is ${w}x${h}"
    done

    depends=$(dpkg-deb -f "$deb" Depends)
    for need in "${needs[@]}"; do
        grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "$program's Depends lacks $need: $depends"
    done
    echo "$program: $(basename "$deb"), Depends: $depends"
done

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "packages: ${programs[*]} hold what they should"
