/*
 * Copies tile cache layers in and out unchanged, so a stored layer is exactly as long as the raw
 * one.
 */
#include "engine/nav/NavPassThroughCompressor.h"

#include <cstring>

namespace engine::nav {

dtStatus NavPassThroughCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                            unsigned char* compressed, const int maxCompressedSize,
                                            int* compressedSize) {
    // Checked before the copy, so on failure neither the output nor its size has been written; an
    // exact fit passes.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus NavPassThroughCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                              unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    // Here the limit is the caller's room for the raw layer.
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

}  // namespace engine::nav
