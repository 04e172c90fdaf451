#pragma once

#include "shared/requests/modules.h"

#include <any>
#include <functional>
#include <map>
#include <typeindex>

namespace quorvan {

/// How one part of the program opens another without including it. Main thread only.
///
/// A request is a plain struct in shared/requests/, with a Reply if it wants an answer. The library that owns the
/// window provides a handler in its routes.cpp, and app/ calls every library's registerRoutes().
///
///     Navigation::open(AbreProcesso{.codPasta = 42}, this);
class Navigation {
public:
    /// The opener is the widget that asks; the new window is placed on its screen. It may be null.
    template <typename Request>
    static void provide(std::function<void(const Request&, QObject* opener)> handler)
    {
        routes().requests[typeid(Request)] = std::move(handler);
    }

    /// A command whose target this program lacks is shown disabled.
    template <typename Request>
    static bool canOpen()
    {
        return routes().requests.contains(typeid(Request));
    }

    /// Does nothing unless canOpen().
    template <typename Request>
    static void open(const Request& request, QObject* opener = nullptr)
    {
        if (const auto found = routes().requests.find(typeid(Request)); found != routes().requests.end())
            std::any_cast<std::function<void(const Request&, QObject*)>>(found->second)(request, opener);
    }

    /// Shows a module's window, as its tile does once the right is granted. Answers whether the main window should
    /// now be hidden.
    using ModuleOpener = std::function<bool(QObject* opener)>;

    static void provideModule(Modulo modulo, ModuleOpener opener);
    static bool canOpen(Modulo modulo);
    static bool openModule(Modulo modulo, QObject* opener);

    static void clear();

private:
    struct Routes {
        std::map<std::type_index, std::any> requests;
        std::map<Modulo, ModuleOpener> modules;
    };

    static Routes& routes();
};

} // namespace quorvan
