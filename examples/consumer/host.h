// The consumer's own header named host.h: the library's host.h must not
// shadow it, nor it the library's.
#pragma once

struct Host {
    const char* name;
};

inline Host consumer_host() {
    return Host{"consumer"};
}
