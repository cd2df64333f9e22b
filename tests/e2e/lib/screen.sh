# Reading the screen of an Xvfb started with -fbdir: it keeps its screen in
# an XWD file, a header (its size in the first four bytes, big-endian), a
# colour map, then rows of 4-byte pixels. The script sets `fb` to that file
# before it calls these.

# The big-endian 32-bit number at byte offset $2 of file $1.
u32() { od -An -tu1 -j "$2" -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'; }
# The bytes of the rectangle x0..x1, y0..y1 (window pixels: the window sits
# at the screen's origin), one row after the other.
region() {
  local header colours bpl start
  header=$(u32 "$fb" 0)
  colours=$(u32 "$fb" 76)
  bpl=$(u32 "$fb" 48)
  start=$((header + colours * 12))
  for ((y = $2; y <= $4; y++)); do
    tail -c +$((start + y * bpl + $1 * 4 + 1)) "$fb" | head -c $((($3 - $1 + 1) * 4))
  done
}
checksum() { region "$@" | md5sum | cut -d' ' -f1; }
# How many colour bytes of the rectangle are brighter than a dark background.
lit() { region "$@" | od -An -tu1 -v | tr -s ' ' '\n' | awk '$1 > 40 {n++} END {print n + 0}'; }
