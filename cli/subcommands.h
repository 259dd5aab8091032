// The subcommands of the command line, each defined in its own file
// (cli/print_command.cpp, ...): its help (its options as "  --option=VALUE
// what it does" lines and its exit status) and what runs it with the
// arguments after its name, returning the exit status; and its options for
// the shell completion.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"

std::string printHelp();
int printSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::vector<Option> printOptionList();
std::string placesHelp();
int placesSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::vector<Option> placesOptionList();
std::string zonesHelp();
int zonesSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::vector<Option> zonesOptionList();
std::string exportHelp();
int exportSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::vector<Option> exportOptionList();
std::string todayHelp();
int todaySubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::vector<Option> todayOptionList();
std::string nextHelp();
int nextSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::vector<Option> nextOptionList();
std::string waitHelp();
int waitSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::vector<Option> waitOptionList();
std::string scheduleHelp();
int scheduleSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::vector<Option> scheduleOptionList();
std::string chartHelp();
int chartSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::vector<Option> chartOptionList();
std::string sheetHelp();
int sheetSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::vector<Option> sheetOptionList();
std::string serveHelp();
int serveSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::vector<Option> serveOptionList();

// "sunrise __complete WORD...": the words the shell may put in the place of
// the last one, one a line (cli/completion.cpp).
int completeSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
