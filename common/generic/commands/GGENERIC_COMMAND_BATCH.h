// Batch scripts: the "batch" command records every successful command and saves the recording as
// a script, one "xcommand( name, params )" line per command, and runs scripts through the command
// manager, keeping the items their lines create in named variables.
//
// Threads: main thread only; the recorder's state is process-wide and unguarded.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

#include <boost/filesystem/path.hpp>

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// One recorded command: its name and its parameter text as they were when it ran.
struct qvRecordedCommand {
  std::wstring wszName;
  std::wstring wszParams;
};

// "batch" with the verbs "record" (toggles recording; stopping saves it), "open" (runs a script
// chosen in an open panel) and "file" (runs the script whose path is the rest of the text).
class QvStlCommandBatch : public QvStlCommand {
public:
  QvStlCommandBatch(const wchar_t* wszName, const wchar_t* wszParams);
  ~QvStlCommandBatch() override;
  int Execute(const wchar_t* wszParams) override;

  // ---- Recording ----------------------------------------------------------------------------------
  static bool Get_bRecording();
  static void Set_bRecording(bool bRecording);
  // Appends the command's name with the parameter text it ran with (its stored text when none is
  // given: a direct command's stored text may since belong to a call it made itself).
  static void RecordedCommand_Record(const boost::shared_ptr<QvStlCommand>& spCommand);
  static void RecordedCommand_Record(const boost::shared_ptr<QvStlCommand>& spCommand, const std::wstring& wszParams);
  static unsigned Get_nRecordedCommands();
  // Empty for an index that is not below the count.
  static boost::shared_ptr<qvRecordedCommand> Get_spRecordedCommand(int zi);
  static void RecordedCommand_Clear();

  // ---- Created items and script variables -------------------------------------------------------
  static void Set_spLastCreatedItem(const boost::shared_ptr<QvItem>& spItem);
  static boost::shared_ptr<QvItem> Get_spLastCreatedItem();
  static void Set_spVariableItem(const std::wstring& wszName, const boost::shared_ptr<QvItem>& spItem);
  // The item stored under exactly that name; empty when there is none.
  static boost::shared_ptr<QvItem> Get_spVariableItem(const std::wstring& wszName);

  // ---- Script files -------------------------------------------------------------------------------
  // Writes the recorded commands as UTF-8 lines, whole or not at all: a new file takes the old
  // one's place only once it is complete. False, the file untouched, when nothing is recorded or
  // the file cannot be written; on success the recording is emptied.
  static bool SaveBatch(const boost::filesystem::path& wfsPath);
  // Runs every command line of a UTF-8 script through the command manager, pausing the given
  // seconds after each; a failing line shows an error and the script goes on. False when the file
  // cannot be read (or is no script: too large, or run from inside itself too deeply).
  static bool RunBatch(const boost::filesystem::path& wfsPath, unsigned nSeconds);

  // How one script line reads: its variable (may be empty), its command name and parameter text;
  // false for a line that runs nothing (empty, a comment, fewer than two parts).
  static bool Parse_ScriptLine(const std::wstring& wszLine, std::wstring* pwszVariable, std::wstring* pwszName,
                               std::wstring* pwszParams);
  // The line a recorded command is saved as.
  static std::wstring Get_wszScriptLine(const qvRecordedCommand& command);
};

// A small interpreter of whitespace-separated tokens: each function name is looked up in the map
// and the function reads its own arguments from the token parser. Nothing in the program feeds it
// yet. Failures are thrown as std::runtime_error ("unexpected end of input", "unknown function: "
// and the name); a caller catches them.
class QvStlCommandInterpreter {
public:
  class token_parser {
  public:
    explicit token_parser(std::vector<std::string> vszTokens) : m_vszTokens(std::move(vszTokens)) {}
    bool Get_bEmpty() const { return m_ziNext >= m_vszTokens.size(); }
    // The next token converted to T (as a stream reads it); throws at the end of the input or
    // when the token is not a T.
    template <class T>
    T get();

  private:
    std::vector<std::string> m_vszTokens;
    std::size_t m_ziNext = 0;
  };
  using Function = void (*)(token_parser& parser);

  void Add_Function(const std::string& szName, Function pfn) { m_mapFunctions[szName] = pfn; }
  void parse_input(const std::string& szText);

private:
  std::map<std::string, Function> m_mapFunctions;
};

template <class T>
T QvStlCommandInterpreter::token_parser::get() {
  if (Get_bEmpty()) throw std::runtime_error("unexpected end of input");
  std::istringstream in(m_vszTokens[m_ziNext++]);
  T value{};
  in >> value;
  if (in.fail()) throw std::runtime_error("bad token: " + m_vszTokens[m_ziNext - 1]);
  return value;
}
