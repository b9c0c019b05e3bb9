#!/usr/bin/env bash
# Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/ from
# the example data files and the cases of the tests: number tokens, data
# files (good ones with each option, line-end variants, malformed ones,
# unsolvable ones) and typed trussprompt sessions. The corpus is kept in the
# repository; run this again only to rebuild it. Corpus file names are the
# SHA-1 of their content, as libFuzzer names the inputs it adds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
corpus=$root/fuzz/corpus

put() {  # put TARGET FORMAT [ARGS...]: one corpus file, made by printf
  local file
  file=$(mktemp)
  printf "$2" "${@:3}" >"$file"
  mv "$file" "$corpus/$1/$(sha1sum <"$file" | cut -c1-40)"
}

rm -rf "$corpus"
mkdir -p "$corpus/number_reader" "$corpus/data_file" "$corpus/dialogue"

# number_reader: single tokens, then texts led by a control byte and a
# script (see number_reader_fuzz.cc).
for token in 0 123 +7 -7 007 2147483647 -2147483648 2147483648 99999999999999999999 \
    '$FF' x1A X1a 0x10 -'$10' '$FFFFFFFF' '$100000000' -'$80000000' '%101' '&17' '&8' \
    1.0 1. 1e3 .5 -.25 1.5E+2 . -. - + e5 .E-3 1e 1e+ 1..2 1e5.0 --1 0x1p3 2,5 '2;' \
    18446744073709551617.0000000000000000001 1.18973149535723176502e+4932 1e4933 \
    3.64519953188247460253e-4951 1e-5000 0e99999 inf -Inf nan Infinity; do
  put number_reader "%s" "$token"
done
put number_reader '\x03\x00\x01\x02\x03 12 3.5\r\n-4 x\r7\n'
put number_reader '\x1c\x01\x02\x00\x03\x02\x02\x00\x011.5\n\n  \t2\n\x1a3\n'
put number_reader '\x4b\x03\x02\x00\x01\x01\x01\x01\x02\x04Titolo\r\n1 0.0 0.0 0.0 -10.0\r\nALL'
for f in "$root"/examples/*.dat; do
  put number_reader "\\x25\\x03\\x02\\x00\\x01\\x01\\x01\\x01%s" "$(cat "$f")"
done

# data_file: the examples, then variants the tests use.
for f in "$root"/examples/*.dat; do cp "$f" "$corpus/data_file/$(sha1sum <"$f" | cut -c1-40)"; done
prova='Prova\n3\n1 0.0 0.0 0.0 0.0\n2 1.0 1.0 0.0 -10.0\n3 2.0 0.0 0.0 0.0\n1 3\n'
for option in ALL all INP inp RES res Inp INPUT ' INP' ''; do
  put data_file "${prova}${option}\n"
done
put data_file 'Prova\r3\r1 0 0 0 0\r2 1 1 0 -10\r3 2 0 0 0\r1 3\rRES\r'
put data_file 'Prova\r\n3\r\n1 0 0 0 0\r\n2 1 1 0 -10\r\n3 2 0 0 0\r\n1\r\n3\r\nALL\r\n\x1a junk'
put data_file 'Quattro\n4\n1 0 0 0 0\n2 1 1 0 0\n3 2 0 0 0\n4 3 1 0 -10\n1 3\nALL\n'
put data_file 'Verticale\n3\n1 0 0 0 0\n2 1 1 0 -10\n3 0 2 0 0\n1 3\nRES\n'
put data_file 'Allineati\n3\n1 0 0 0 0\n2 1 0 0 -1\n3 2 0 0 0\n1 3\nALL\n'
put data_file 'Coincidenti\n3\n1 0 0 0 0\n2 0 0 0 -1\n3 2 0 0 0\n1 3\nALL\n'
put data_file 'Enorme\n3\n1 0 0 0 0\n2 1e4000 1e4000 0 -1\n3 2 0 0 0\n1 3\nALL\n'
put data_file 'Infinito\n3\n1 0 0 0 0\n2 1 1 inf -1\n3 2 0 0 nan\n1 3\nALL\n'
put data_file 'Due\n2\n1 0 0 0 -1\n2 1 0 0 0\n1 2\nRES\n'
put data_file 'Esadecimale\n$3\n1 0 0 0 0\n2 1 1 0 -10\n&3 2 0 0 0\n%%1 x3\nall\n'
put data_file 'Errato\n3\n0 0 0 0 0\n2 1 1 0 -10\n3 2 0 0 0\n1 3\nALL\n'
put data_file 'T\n3\n1 0,0 0 0 0\n'
put data_file 'T\n3\n1 0 0 0 0\n2 1 1 0 0\n'
put data_file 'T\n0\n1 3\nALL\n'
put data_file 'T\n-1\n1 0.5\n'
put data_file 'Grande\n10000\n1 0 0 0 0\n'
put data_file 'T\n2147483648\n'
put data_file ''
put data_file '\xef\xbb\xbfTitolo con BOM e piu di trentaquattro caratteri\n2\n1 0 0 0 -1\n2 1 0 0 0\n2 1\nINP\n'

# dialogue: typed trussprompt sessions.
put dialogue '3\n0\n0\n0\n0\n1\n1\n0\n-10\n2\n0\n0\n0\n1\n3\n\n\n\n'
put dialogue '4\n0 0\n0\n0\n0\n1\n1\n0\n0\n2\n0\n0\n0\n2\n1\n2\n-4\n1\n3\n\n\n\n'
put dialogue '100001\n1\n2\n0\n0\n0\n0\n1\n0\n0\n0\n0\n3\n1\n0\n2\n\n\n\n'
put dialogue '2\n5\n0\n0\n0\n5\n1\n0\n0\n1\n2\n'
put dialogue '3\n0\n0\n0\n0\n1\n0\n0\n0\n2\n0\n0\n-1\n1\n3\n\n\n'
put dialogue '\n  \n2\n0\n0\n0\n0\n1e3\n0\n0\n0\n1\n2\n\n\n\n'
put dialogue '3\r2,5\r'
put dialogue '3\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n0\r\n-2.001\r\n2\r\n0\r\n0\r\n0\r\n1\r\n3\r\n\r\n\r\n\r\n'
put dialogue '2\ninf\n0\n0\n0\n1\nnan\n0\n0\n1\n2\n\n\n\n'
put dialogue '$2\n.\n-.\n1e-5000\n0\n1e4932\n0\n0\n-1\n%%1\n&2\n\n\n\n'
