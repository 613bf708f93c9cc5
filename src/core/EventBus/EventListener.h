#pragma once

#include "core/Listener.h"

#include "engine/async/Task.h"

/// A listener of events of type T; each call gets its own copy of the event.
template <class T>
using EventListener = Listener<void(T)>;
/// A listener that answers a task, heard only by the asynchronous raises.
template <class T>
using AsyncEventListener = Listener<engine::Task<>(T)>;
