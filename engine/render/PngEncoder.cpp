/*
 * Encode wraps the caller's string in a custom SDL_RWops whose callbacks append to it, then lets
 * SDL_image write the PNG through that stream.
 */
#include "engine/render/PngEncoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace engine {

namespace {

std::string& BytesOf(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }

// Writes only ever append; telling and seeking to the end is all the encoder asks of a stream.
Sint64 SizeOf(SDL_RWops* rw) { return static_cast<Sint64>(BytesOf(rw).size()); }
// The position is always the end, so RW_SEEK_CUR and RW_SEEK_END count alike from there; with 100
// bytes held, only a target of 100 succeeds.
Sint64 SeekEnd(SDL_RWops* rw, Sint64 offset, int whence) {
    Sint64 end = SizeOf(rw);
    Sint64 target = whence == RW_SEEK_SET ? offset : end + offset;
    return target == end ? end : -1;
}
size_t NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t Append(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    BytesOf(rw).append(static_cast<const char*>(data), size * count);
    return count;
}
// Frees only the stream; the string belongs to Encode's caller.
int Close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool PngEncoder::Encode(SDL_Surface* surface, std::string& png, std::string& error) {
    png.clear();
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    rw->size = SizeOf;
    rw->seek = SeekEnd;
    rw->read = NoRead;
    rw->write = Append;
    rw->close = Close;
    // With freedst set, the save closes rw through Close, so it must not be used or freed
    // afterwards.
    if (IMG_SavePNG_RW(surface, rw, /*freedst=*/1) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
