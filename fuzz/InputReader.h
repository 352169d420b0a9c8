#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

/** Reads little-endian values from the front of a fuzzer's input. Bytes past its end read as 0,
    so that every input decodes whole, however short. */
class InputReader
{
public:
    InputReader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    bool atEnd() const { return position >= size; }

    template <typename T> T next()
    {
        std::uint8_t bytes[sizeof(T)] = {};
        for (auto& byte : bytes)
            byte = position < size ? data[position++] : 0;
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};
