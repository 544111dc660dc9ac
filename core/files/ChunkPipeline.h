// Streams a file operation chunk by chunk with reading, ciphering and writing overlapped: while the
// caller's thread transforms one chunk, a second thread writes the one before and reads the next.
#pragma once

#include "core/common/Error.h"
#include "core/files/ThreadStart.h"

#include <algorithm>
#include <cstdint>
#include <expected>
#include <future>
#include <span>

// read(chunk, offset) fills a chunk; transform(chunk, offset) works on it in place on the caller's
// thread (Progress and observers stay there, in order); write(chunk, offset) stores it. Each is
// called once per chunk, in offset order; the first error stops the stream. The two chunks are
// Buffers (vectors of bytes) of the caller's choice, which decides what becomes of their memory.
template <class Buffer, class Read, class Transform, class Write>
std::expected<void, Error> RunChunkPipeline(std::uint64_t total, std::size_t chunkSize, Read read,
                                            Transform transform, Write write) {
    const auto sizeAt = [&](std::uint64_t offset) {
        return static_cast<std::size_t>(std::min<std::uint64_t>(chunkSize, total - offset));
    };
    if (total == 0) {
        return {};
    }
    // Both chunks hold plain data at some point: a Buffer that wipes its memory when freed does so
    // on every return below, an error's as well as the end's.
    Buffer current(sizeAt(0));
    Buffer other(current.size());
    if (auto first = read(std::span(current.data(), sizeAt(0)), std::uint64_t{0}); !first) {
        return first;
    }
    bool pendingWrite = false;
    std::uint64_t previous = 0;
    for (std::uint64_t offset = 0; offset < total; offset += chunkSize) {
        const std::uint64_t next = offset + chunkSize;
        // `other` holds the previous chunk, transformed: write it out, then read the next into it.
        // Without a second thread the step runs after the transform, one after the other.
        const auto step = [&]() -> std::expected<void, Error> {
            if (pendingWrite) {
                if (auto written = write(std::span(other.data(), sizeAt(previous)), previous);
                    !written) {
                    return written;
                }
            }
            if (next < total) {
                return read(std::span(other.data(), sizeAt(next)), next);
            }
            return {};
        };
        // A file of one chunk has nothing to do beside its transform: it starts no thread.
        auto io = pendingWrite || next < total ? StartAside(step)
                                               : std::async(std::launch::deferred, step);
        const auto transformed = transform(std::span(current.data(), sizeAt(offset)), offset);
        const auto ioResult = io.get();
        if (!transformed) {
            return transformed;
        }
        if (!ioResult) {
            return ioResult;
        }
        current.swap(other);
        pendingWrite = true;
        previous = offset;
    }
    return write(std::span(other.data(), sizeAt(previous)), previous);
}
