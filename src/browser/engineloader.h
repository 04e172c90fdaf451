#pragma once

#include "browser/enginemodule.h"
#include "platform/library.h"

namespace quorvan::browser {

/// Readies the application for the web engine, which checks as it loads that its pages can share the program's
/// drawing context. Main thread only; once is enough.
void preparaMotor();

/// A function of the web engine's module, which is loaded, ready to draw, with the first call.
template <typename Function>
Function* funcaoDoMotor(const char* nome)
{
    preparaMotor();
    return platform::moduleFunction<Function>(webModuleFile, nome);
}

} // namespace quorvan::browser
