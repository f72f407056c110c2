#include "modvista.h"

#include "CommonControls.h"
#include "RuntimeError.h"

namespace modvista {

Runtime::TruthValue InitVisualStyles()
{
    // A failure here must never stop start-up: the windows then simply keep
    // the toolkit's default look.
    bool raised = false;
    Platform::INITCOMMONCONTROLSEX controls;
    controls.dwSize = sizeof(controls);
    controls.dwICC = Platform::ICC_USEREX_CLASSES;
    try {
        (void)Platform::InitCommonControlsEx(controls);
    } catch (const Runtime::RuntimeError &) {
        raised = true;
    }
    return Runtime::toTruthValue(!raised);
}

} // namespace modvista
