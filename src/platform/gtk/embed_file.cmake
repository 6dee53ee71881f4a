# Writes a C++ source defining the bytes of a file:
#   cmake -DINPUT=<file> -DOUTPUT=<out.cpp> -DSYMBOL=<name> -DHEADER=<include> -P embed_file.cmake
# The source defines zorv::gtk::<SYMBOL> (the bytes) and <SYMBOL>Size.
file(READ "${INPUT}" _hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
# Lines of 32 bytes keep the generated file readable in a diff or an editor.
string(REGEX REPLACE "((0x..,){32})" "\\1\n" _bytes "${_bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace zorv::gtk {\n\n"
  "const std::uint8_t ${SYMBOL}[] = {\n${_bytes}\n};\n"
  "const std::size_t ${SYMBOL}Size = sizeof(${SYMBOL});\n\n"
  "}  // namespace zorv::gtk\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
