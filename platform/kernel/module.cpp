// GetModuleFileName, MakeProcInstance and FreeProcInstance.
//
// There is one module, so every instance handle names it. A procedure
// instance needs no thunk here (there are no data segments to bind): it is
// the procedure itself. The kernel still counts the live ones, so tests can
// see that every MakeProcInstance has its FreeProcInstance.
#include "platform/kernel/module.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/api/kernel.h"
#include "platform/kernel/handles.h"

namespace kernel {
namespace {

struct ModuleInstance : HandleObject {};

// One entry per live procedure instance (a procedure may have several).
std::vector<FARPROC>& live_proc_instances() {
    static auto* instances = new std::vector<FARPROC>();  // lives until exit
    return *instances;
}

}  // namespace

HINSTANCE program_instance() {
    static const HINSTANCE instance =
        handle_create(HandleKind::Instance, std::make_unique<ModuleInstance>(), true);
    return instance;
}

std::size_t proc_instance_count() { return live_proc_instances().size(); }

}  // namespace kernel

// Copies the name cut to the buffer (nSize counts the terminating zero) and
// returns the length copied; 0 for a handle that is not an instance.
int16_t GetModuleFileName(HINSTANCE hInstance, LPSTR lpFilename, int16_t nSize) {
    if (kernel::handle_kind(hInstance) != kernel::HandleKind::Instance) return 0;
    if (lpFilename == nullptr || nSize <= 0) return 0;
    const std::size_t length = std::min<std::size_t>(std::strlen(kernel::kModuleFileName),
                                                     static_cast<std::size_t>(nSize - 1));
    std::memcpy(lpFilename, kernel::kModuleFileName, length);
    lpFilename[length] = '\0';
    return static_cast<int16_t>(length);
}

FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance) {
    if (lpProc == nullptr || kernel::handle_kind(hInstance) != kernel::HandleKind::Instance) return nullptr;
    kernel::live_proc_instances().push_back(lpProc);
    return lpProc;
}

// Freeing an instance that is not live (twice, or never made) does nothing.
void FreeProcInstance(FARPROC lpProc) {
    std::vector<FARPROC>& live = kernel::live_proc_instances();
    for (auto it = live.begin(); it != live.end(); ++it) {
        if (*it == lpProc) {
            live.erase(it);
            return;
        }
    }
}
