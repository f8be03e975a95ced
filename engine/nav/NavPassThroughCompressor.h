#pragma once

#include <DetourTileCacheBuilder.h>

namespace engine::nav {

// Tile cache layers stored as they are: arenas are small, so memory is not worth the time
// of a real compressor.
class NavPassThroughCompressor final : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

}  // namespace engine::nav
