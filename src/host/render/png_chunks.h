// A PNG's chunks against the file: the image decoder allocates what a chunk's length field
// says before it reads the chunk, so a file of a few dozen bytes could ask for gigabytes. A
// chunk that claims to run past the end of the file is refused first.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace host::render {

// Whether bytes start with the PNG signature.
bool isPng(std::span<const std::uint8_t> bytes);

// For a PNG: empty when every chunk up to IEND lies within the file; otherwise what is wrong.
std::string pngChunkProblem(std::span<const std::uint8_t> bytes);

}  // namespace host::render
