#pragma once

// Everything a flow needs: the task itself, the waits of the main loop, completion sources, cancellation and the
// combinators.
#include "engine/async/Cancellation.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Coroutine.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/async/Worker.h"
