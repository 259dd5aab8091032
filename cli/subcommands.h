// The subcommands of the command line, each defined in its own file
// (cli/print_command.cpp, ...): its help (its options as "  --option=VALUE
// what it does" lines and its exit status) and what runs it with the
// arguments after its name, returning the exit status.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"

std::string printHelp();
int printSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::string placesHelp();
int placesSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::string zonesHelp();
int zonesSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::string exportHelp();
int exportSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::string todayHelp();
int todaySubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::string chartHelp();
int chartSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
std::string sheetHelp();
int sheetSubcommand(const std::vector<std::string>& arguments, const CliContext& context);
