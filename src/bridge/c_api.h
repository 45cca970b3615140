/* The C entry of the core, called by the Rust bridge once per expansion.
 * Token buffers use the wire format of bridge/wire.h. The entry keeps no
 * state between calls, so calls on several threads at once are safe. */
#ifndef ARGVANE_BRIDGE_C_API_H
#define ARGVANE_BRIDGE_C_API_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One package variable of the build: `present` is 0 when the variable is
 * unset or its value is not valid UTF-8; otherwise `ptr`/`len` hold the
 * value's UTF-8 bytes (no terminating NUL needed). */
typedef struct ArgvaneEnvValue {
  const unsigned char* ptr;
  size_t len;
  int present;
} ArgvaneEnvValue;

typedef struct ArgvaneEnv {
  ArgvaneEnvValue pkg_name;        /* CARGO_PKG_NAME */
  ArgvaneEnvValue pkg_version;     /* CARGO_PKG_VERSION */
  ArgvaneEnvValue pkg_description; /* CARGO_PKG_DESCRIPTION */
  ArgvaneEnvValue pkg_authors;     /* CARGO_PKG_AUTHORS */
} ArgvaneEnv;

/* Expands one derive input, `input_len` bytes of wire records (`input` may
 * be NULL when the length is 0; `env` NULL means every variable is absent).
 * Returns 0 with the encoded output in `*out`/`*out_len`, or 1 with the
 * UTF-8 message that ends the expansion. The buffer comes from malloc and
 * is released with argvane_free; `*out` is NULL (and `*out_len` 0) only when
 * not even the message could be allocated. Never throws. */
int argvane_expand(const unsigned char* input, size_t input_len,
                   const ArgvaneEnv* env, unsigned char** out,
                   size_t* out_len);

/* Releases a buffer returned by argvane_expand; NULL is ignored. */
void argvane_free(unsigned char* p, size_t len);

#ifdef __cplusplus
}
#endif

#endif /* ARGVANE_BRIDGE_C_API_H */
