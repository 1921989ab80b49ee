#!/usr/bin/env bash
# Takes the pictures of the user guide (data/site/img/*.png) from the real
# program: it starts build/bin/orvalen on a virtual display, works it with
# real mouse clicks and key presses (xdotool), photographs the screen
# (ImageMagick's import) and crops each picture to what it shows.
#
#   bash scripts/screenshots.sh            # every picture, into data/site/img
#   bash scripts/screenshots.sh OUT_DIR    # into another folder
#
# The program runs from a copy of build/bin in a temporary folder, with a
# temporary home, so that the reader's own marks and settings are never
# touched. Run it again whenever the program's look changes; pictures of
# windows the program does not have yet are skipped with a message.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

if [ "${1:-}" = "--dentro" ]; then
  inner=1
  shift
else
  inner=0
fi
out=$(realpath -m "${1:-$root/data/site/img}")

if [ "$inner" = 0 ]; then
  # What this script needs, installed only when missing.
  need=()
  for tool in xvfb-run:xvfb xauth:xauth xdotool:xdotool import:imagemagick convert:imagemagick compare:imagemagick; do
    command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
  done
  if ((${#need[@]})); then
    echo "Instalando: ${need[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $(printf '%s\n' "${need[@]}" | sort -u)
  fi
  [ -f build/build.ninja ] || [ -f build/Makefile ] || bash scripts/build.sh
  cmake --build build --target orvalen orvalen_data -j2 >/dev/null
  mkdir -p "$out"
  # A fixed screen size, so that every picture comes out the same size.
  exec xvfb-run -a -s "-screen 0 1024x720x24" bash "$0" --dentro "$out"
fi

# ---- inside the virtual display ---------------------------------------------

work=$(mktemp -d /tmp/orvalen-fotos.XXXXXX)
program=""
trap '[ -n "$program" ] && kill "$program" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/programa" "$work/casa" "$work/runtime"
chmod 700 "$work/runtime"
find build/bin -maxdepth 1 -type f -exec cp {} "$work/programa/" \;
# Factory settings, with the start-up tip switched off.
printf '%s\r\n' True False False False 10 0 65535 16777215 14438420 255 4587700 1 >"$work/programa/Settings.ini"
rm -f "$work/programa/cMar.ini"
export HOME="$work/casa" XDG_CONFIG_HOME="$work/casa/.config" XDG_RUNTIME_DIR="$work/runtime"
export LANG=pt_BR.UTF-8 LC_ALL=C.UTF-8

pause() { sleep "${1:-0.6}"; }
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; pause "${4:-0.6}"; }
keys() { xdotool key --delay 70 "$@"; pause; }
typed() { xdotool type --delay 90 "$1"; pause; }
screen() { import -window root "$work/tela.png"; }
# save NAME X Y WIDTH HEIGHT: the screen's region, as a small PNG.
save() {
  convert "$work/tela.png" -crop "$4x$5+$2+$3" +repage -strip +dither -colors 256 "PNG8:$out/$1.png"
  echo "  $1.png ($4 x $5)"
}
# The region changed since the last picture: a window opened there.
changed() {
  cp "$work/tela.png" "$work/antes.png"
  screen
  local diff
  diff=$(compare -metric AE -crop "$3x$4+$1+$2" "$work/antes.png" "$work/tela.png" null: 2>&1 || true)
  [ "${diff%% *}" != 0 ]
}
window_named() { xdotool search --name "$1" 2>/dev/null | head -1 || true; }

# Places on the 1024 x 720 screen (the main window fills it).
bookBox=(924 220)      # "Livro:" in the books panel
toolMarcador=(610 45)
toolOuvir=(532 45)
toolMapas=(214 45)
menuExibir=(202 9)
menuOpcoes=(328 9)

echo "Fotografando o Orvalen em $out"
"$work/programa/orvalen" >/dev/null 2>&1 &
program=$!
for _ in $(seq 100); do [ -n "$(window_named '^Orvalen$')" ] && break; sleep 0.2; done
[ -n "$(window_named '^Orvalen$')" ] || { echo "O Orvalen não abriu." >&2; exit 1; }
pause 3  # the splash, then the first chapter

# The main window on Salmos 23.
click "${bookBox[@]}"
typed "sal"
for _ in $(seq 23); do xdotool key Right; sleep 0.08; done
pause 1
screen
save janela 0 0 1024 720

# Reading aloud: the listen button lit while the chapter is read, then a
# click on it stops the reading.
click "${toolOuvir[@]}" 1.5
screen
save ouvir 0 0 820 82
click "${toolOuvir[@]}"

# A second study, on João 3: its context menu on verse 16, which it marks.
keys ctrl+n
click "${bookBox[@]}"
typed "joã"
keys Right Right Right
xdotool mousemove 240 468 click 3
pause
screen
save menu-contexto 0 400 620 250
xdotool mousemove 270 502 click 1   # "Marcar versículo"
pause
# Verse 17 with the marker tool, then the tool off again.
click "${toolMarcador[@]}"
click 200 498
screen
save marcador 0 0 820 110
click "${toolMarcador[@]}"
xdotool mousemove 400 640
pause
screen
save marcas 0 443 820 78

# The dictionary, open on "Nicodemos".
xdotool mousemove 300 300 click 3
pause
xdotool mousemove 340 378 click 1   # "Exibir Dicionário Bíblico"
pause
click 100 162                       # "Procurar palavra:"
typed "nicod"
pause
screen
save dicionario 0 82 560 520
keys F12

# The "Exibir" menu.
click "${menuExibir[@]}"
screen
save menu-exibir 0 0 380 230
keys Escape

# A search from the books panel: the tabs, the bar and the first results.
keys ctrl+f
typed "amor"
keys Return
pause 2
screen
save pesquisa 0 82 818 350

# Another search in the same window; its first result opens in a new tab
# with the searched word coloured.
click 108 144
keys ctrl+a
typed "Nicodemos"
keys Return
pause 1
click 90 229
pause 1
screen
save resultado 0 82 818 228

# Windows that come with later versions, when this one has them.
click "${menuOpcoes[@]}"
keys Down Return
pause 1.5
dialog=$(window_named 'Configuracões da Orvalen')
if [ -n "$dialog" ]; then
  screen
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  save configuracoes "$X" "$Y" "$WIDTH" "$HEIGHT"
  keys Escape
else
  echo "  (sem configuracoes.png: esta versão não tem a janela de configurações)"
  keys Escape Escape
fi
screen
click "${toolMapas[@]}" 2
if changed 0 82 818 600; then
  save mapas 0 82 818 600
else
  echo "  (sem mapas.png: esta versão não tem a janela de mapas)"
fi

kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
program=""
echo "Pronto."
