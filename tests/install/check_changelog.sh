#!/usr/bin/env bash
# The release date and the packages' time stamp are read from the changelog by CMake's own
# calendar arithmetic: it must give the moment dpkg-parsechangelog gives, and refuse a date
# whose weekday is wrong. The copyright years reach the release's year.
# Usage: check_changelog.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
script=$source_dir/cmake/changelog.cmake

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Usage: write_changelog FILE DATE
write_changelog() {
    printf 'xrv (2.3.4) stable; urgency=medium\n\n  * Entry.\n\n -- A B <a@b.example>  %s\n' \
        "$2" > "$1"
}

# The real one, then dates around month, year and leap-day ends in several time zones.
cases=("$source_dir/data/changelog")
for date in "Thu, 01 Jan 1970 00:00:00 +0000" "Sat, 19 Dec 2026 01:30:00 +0000" \
    "Thu, 29 Feb 2024 23:59:59 -0500" "Mon, 1 Jan 2001 08:00:00 +0900" \
    "Sun, 28 Feb 2100 12:00:00 +0530" "Wed, 01 Mar 2000 09:09:09 -1000" \
    "Fri, 31 Dec 1999 23:59:59 +0100"; do
    file=$dir/changelog.${#cases[@]}
    write_changelog "$file" "$date"
    cases+=("$file")
done

for file in "${cases[@]}"; do
    expected_version=$(dpkg-parsechangelog -l "$file" -S Version)
    expected_epoch=$(dpkg-parsechangelog -l "$file" -S Timestamp)
    written=$(dpkg-parsechangelog -l "$file" -S Date)
    expected_date=$(date -u -d "$(sed -E 's/ [+-][0-9]{4}$//' <<< "$written")" +%F)
    got=$(cmake -DCHANGELOG="$file" -P "$script" 2>&1)
    expected="$expected_version $expected_date $expected_epoch"
    [[ $got == "$expected" ]] || fail "'$written': read '$got', dpkg-parsechangelog '$expected'"
done

write_changelog "$dir/changelog" "Fri, 19 Dec 2026 01:30:00 +0000"
if out=$(cmake -DCHANGELOG="$dir/changelog" -P "$script" 2>&1); then
    fail "a Friday 19 Dec 2026 was taken: $out"
fi

# The copyright years reach the release's year, the top entry's.
release_year=$(date -u -d "$(dpkg-parsechangelog -l "$source_dir/data/changelog" -S Date)" +%Y)
while read -r years; do
    first=${years%%-*} last=${years##*-}
    ((first <= release_year && release_year <= last)) ||
        fail "data/copyright's years $years do not cover the release's year $release_year"
done < <(sed -n 's/^Copyright: \([0-9]\{4\}\(-[0-9]\{4\}\)\?\) .*/\1/p' "$source_dir/data/copyright")
grep -q '^Copyright: [0-9]' "$source_dir/data/copyright" || fail "data/copyright names no years"

if ((failures > 0)); then
    exit 1
fi
echo "changelog dates checked"
