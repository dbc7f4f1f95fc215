#!/usr/bin/env bash
# Fails on an #include that points up a layer of the program, and on a widget
# or GUI include in code that goes into veriz_core (the include path alone
# lets <QtWidgets/...> through, since Qt's root include folder is on it).
#
# Layers, lowest first; a folder may include its own layer and those below:
#   platform  <-  catalogue, config, i18n  <-  patch, editing, grf, update, system  <-  app
#
# Usage: check_layers.sh SRC_FOLDER QT_INCLUDE_ROOT
set -u
src=$1
qt=$2
problems=0

rank() {
    case $1 in
    platform) echo 0 ;;
    catalogue | config | i18n) echo 1 ;;
    patch | editing | grf | update | system) echo 2 ;;
    app) echo 3 ;;
    *) echo "" ;;
    esac
}

report() {
    echo "$1"
    problems=$((problems + 1))
}

# Includes that point up.
while IFS= read -r file; do
    relative=${file#"$src"/}
    area=${relative%%/*}
    own=$(rank "$area")
    [ -n "$own" ] || continue
    while IFS=: read -r line target; do
        folder=${target%%/*}
        their=$(rank "$folder")
        if [ -n "$their" ] && [ "$their" -gt "$own" ]; then
            report "$relative:$line: includes \"$target\", a layer above $area"
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]*/' "$file" | sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done < <(find "$src" -name '*.h' -o -name '*.cpp')

# The files each area puts into veriz_core, from its CMakeLists.txt.
core_files() {
    awk '
        /target_sources\(veriz_core/ { inside = 1 }
        inside {
            for (i = 1; i <= NF; ++i)
                if ($i ~ /\.(h|cpp)\)?$/) { name = $i; sub(/\)$/, "", name); print name }
            if ($0 ~ /\)/) inside = 0
        }' "$1"
}

# Widget and GUI headers in core code.
for list in "$src"/*/CMakeLists.txt; do
    folder=$(dirname "$list")
    for name in $(core_files "$list"); do
        file="$folder/$name"
        [ -f "$file" ] || continue
        while IFS=: read -r line header; do
            base=${header#QtWidgets/}
            base=${base#QtGui/}
            if [[ $header == QtWidgets/* || $header == QtGui/* ]] || [ -e "$qt/QtWidgets/$base" ] || [ -e "$qt/QtGui/$base" ]; then
                report "${file#"$src"/}:$line: veriz_core code includes <$header>, a widget or GUI header"
            fi
        done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$file" | sed 's/^\([0-9]*\):.*<\([^>]*\)>.*/\1:\2/')
    done
done

if [ "$problems" -gt 0 ]; then
    echo "$problems include(s) break the layers"
    exit 1
fi
echo "every include points down a layer; veriz_core includes no widget header"
