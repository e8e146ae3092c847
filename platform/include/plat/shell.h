// Test interface of the shell: the web addresses ShellExecute was asked to open, and the
// blocks the shell has handed out.
#pragma once
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif
// Requests accepted since the last clear, oldest first; null past the end.
size_t plat_shell_request_count(void);
const char* plat_shell_request(size_t index);
void plat_shell_clear_requests(void);
// Blocks of the task allocator (CoTaskMemAlloc, item id lists) not yet freed.
size_t plat_shell_live_blocks(void);
#ifdef __cplusplus
}
#endif
