# cmake -DIN=<file> -DOUT=<source> -DNAME=<resource name> -DID=<identifier> -P embed_file.cmake
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line keeps the generated file readable and the compiler happy.
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line_pattern)
string(REGEX REPLACE "(${line_pattern})" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUT}.tmp
  "// Generated from ${NAME}; do not edit.\n"
  "#include \"vcl/resources.h\"\n\n"
  "namespace {\n"
  "const unsigned char k_${ID}[${size} + 1] = {\n  ${bytes}0};\n"
  "const vcl::TResourceRegistration kRegister_${ID}(\"${NAME}\", k_${ID}, ${size});\n"
  "} // namespace\n")
file(RENAME ${OUT}.tmp ${OUT})
