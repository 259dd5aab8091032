// The printer a destination names, wired from its parts: a PDF document
// for a file name ending in .pdf (render/file_names.h decides it; the
// formats module draws it), otherwise the destination's bytes (a file, a
// device, a named pipe or the spooler, platform/posix).
#pragma once

#include <memory>
#include <string>

#include "platform/posix/destination_printer.h"
#include "platform/posix/replace_file.h"
#include "platform/posix/run_document.h"
#include "platform/printer.h"
#include "render/formats.h"

// A PDF document is written whole after each job when `mode` appends (the
// window's printer) and once at the end when it replaces; a document that
// cannot be made (no formats module) is a printer whose every job fails
// with the reason. `stop` is asked while a destination is waited for. The
// window's document keeps one that an earlier run left at the destination
// (see platform::RunDocument), given in `document` to tell the user where
// the pages went.
std::unique_ptr<platform::Printer> openPrinter(
    const std::string& destination, platform::FileMode mode, const render::FormatsLoader& formats,
    platform::StopRequest stop = nullptr,
    std::shared_ptr<platform::RunDocument>* document = nullptr);
