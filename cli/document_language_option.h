// --lang=CODE of the subcommands that write documents for people (sheet,
// chart, export's calendars): the language their words are in, or the
// reader's from the environment, English where none is set or known.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/options.h"
#include "output/document_language.h"
#include "render/formats.h"

// The option, keeping its value in `code`.
Option languageOption(std::optional<std::string>& code);

// How a module reads a language (render::Formats::documentLanguage).
using LanguageReader = DocumentLanguage (*)(std::string_view code,
                                            const std::vector<std::string>& folders);

// The documents' language: --lang's `code`, or the environment's of
// `context`, read by `read` with its catalog from the context's catalog
// folders. English when the choice is English. "" in `complaint`, or why
// --lang is refused.
DocumentLanguage requestedLanguage(const std::optional<std::string>& code, LanguageReader read,
                                   const CliContext& context, std::string& complaint);
