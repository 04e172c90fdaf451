#pragma once

#include "browser/enginemodule.h"
#include "platform/library.h"

namespace quorvan::browser {

/// Before the application object exists. The engine's pages draw through one context that every window that shows
/// them shares, which Qt wants to be told of before the application is made; told so, it would make that context as
/// the application starts, which every start would pay for. The context is reserved instead, and made by
/// preparaMotor() when the engine is first wanted.
void reservaContexto();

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
