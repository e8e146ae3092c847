// Test interface of the shell: the web addresses ShellExecute was asked to open.
#pragma once
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif
// Requests accepted since the last clear, oldest first; null past the end.
size_t plat_shell_request_count(void);
const char* plat_shell_request(size_t index);
void plat_shell_clear_requests(void);
#ifdef __cplusplus
}
#endif
