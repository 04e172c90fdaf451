#pragma once

#include "storage/transfer.h"

#include <optional>

/// How the work failed; empty when it did not.
inline std::optional<quorvan::storage::Error::Kind> failureOf(const std::function<void()>& work)
{
    try {
        work();
        return {};
    } catch (const quorvan::storage::Error& error) {
        return error.kind();
    }
}
