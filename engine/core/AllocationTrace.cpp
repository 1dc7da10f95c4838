#include "engine/core/AllocationTrace.h"

// The stack walker and the symbol tables read here are the ELF platforms' (glibc's backtrace,
// the dynamic linker's lists); WebAssembly has neither, so the web build has no traces.
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace Orvane::Engine {

#ifdef __EMSCRIPTEN__
bool AllocationTrace::Requested() {
  const char* value = std::getenv("ORVANE_TRACE_STEADY_ALLOCATIONS");
  if (value && *value && std::strcmp(value, "0") != 0)
    std::fprintf(stderr, "ORVANE_TRACE_STEADY_ALLOCATIONS: no call stacks to trace in the web build\n");
  return false;
}
void AllocationTrace::Arm() {}
void AllocationTrace::Disarm() {}
uint64_t AllocationTrace::Count() { return 0; }
void AllocationTrace::Record(size_t) {}
void AllocationTrace::Print(const char*, std::FILE*) {}
#else
namespace {
// One distinct call stack and how often it allocated.
struct Stack {
  std::array<void*, AllocationTrace::MAX_DEPTH> m_Frames{};
  int m_Depth = 0;
  uint64_t m_Count = 0;
  uint64_t m_Bytes = 0;
};

// Filled by the main thread only (the counter calls Record for its allocations alone), so plain
// statics do; they are fixed in size because an allocation cannot allocate to be recorded.
std::array<Stack, AllocationTrace::MAX_STACKS> g_Stacks;
size_t g_StackCount = 0;
uint64_t g_Seen = 0;
thread_local bool t_Recording = false;

// The frames of Record and of the counter's Record, which every stack starts with.
constexpr int OWN_FRAMES = 2;

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Where a return address lies: the file to give addr2line and the address within it.
struct Place {
  std::string m_File;
  uintptr_t m_Address = 0;
};

// The program's own file; "/proc/self/exe" would name addr2line's in addr2line.
std::string ProgramFile() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

const void* MainProgramBase() {
  const void* base = nullptr;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        // The first object listed is the program itself.
        *static_cast<const void**>(data) = reinterpret_cast<const void*>(info->dlpi_addr);
        return 1;
      },
      &base);
  return base;
}

bool Locate(void* returnAddress, const void* mainBase, const std::string& program, Place& place) {
  // The call instruction lies just before the return address.
  const uintptr_t at = reinterpret_cast<uintptr_t>(returnAddress) - 1;
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(at), &info) || !info.dli_fbase) return false;
  const auto* header = static_cast<const ElfW(Ehdr)*>(info.dli_fbase);
  // A position-independent object is named by offsets from its load address; a fixed one by
  // its own addresses.
  const bool fixed = header->e_type == ET_EXEC;
  const uintptr_t base = reinterpret_cast<uintptr_t>(info.dli_fbase);
  place.m_Address = fixed ? at : at - base;
  // The program's own name as the loader knows it may be relative or bare.
  place.m_File = info.dli_fbase == mainBase || !info.dli_fname || !*info.dli_fname ? program : info.dli_fname;
  return true;
}

// Each address's lines ("function at file:line", the inlined callers after it), from one
// addr2line run per file.
using Lines = std::map<std::pair<std::string, uintptr_t>, std::vector<std::string> >;

void Symbolize(const std::map<std::string, std::vector<uintptr_t> >& addressesByFile, Lines& lines) {
  for (const auto& [file, addresses] : addressesByFile) {
    std::string command = "addr2line -a -C -f -i -p -e " + Quoted(file);
    char hex[32];
    for (uintptr_t address : addresses) {
      std::snprintf(hex, sizeof hex, " 0x%lx", static_cast<unsigned long>(address));
      command += hex;
    }
    command += " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) continue;
    // "-a" starts each address's block with the address itself; inlined callers follow as
    // " (inlined by) ..." lines.
    std::vector<std::string>* current = nullptr;
    char* buffer = nullptr;
    size_t capacity = 0;
    while (getline(&buffer, &capacity, pipe) >= 0) {
      std::string line(buffer);
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      if (line.rfind("0x", 0) == 0) {
        const uintptr_t address = std::strtoull(line.c_str(), nullptr, 16);
        const size_t colon = line.find(": ");
        current = &lines[{file, address}];
        current->push_back(colon == std::string::npos ? line : line.substr(colon + 2));
      } else if (current) {
        const size_t start = line.find_first_not_of(' ');
        current->push_back(start == std::string::npos ? line : line.substr(start));
      }
    }
    std::free(buffer);
    pclose(pipe);
  }
}

// Template arguments dropped ("std::vector<>::push_back(...)"), which are most of a name in a
// standard container's frames; the line as it was when its brackets do not pair up.
std::string WithoutTemplateArguments(const std::string& line) {
  std::string out;
  int depth = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (line.compare(i, 8, "operator") == 0) {
      // "operator<", "operator<<", "operator->" and the like are names, not brackets.
      size_t end = i + 8;
      while (end < line.size() && std::strchr("<>=-!+*/%&|^~[]()", line[end]) && line[end] != '(') ++end;
      if (depth == 0) out.append(line, i, end - i);
      i = end - 1;
      continue;
    }
    if (c == '<') {
      if (depth++ == 0) out += '<';
    } else if (c == '>') {
      if (--depth < 0) return line;
      if (depth == 0) out += '>';
    } else if (depth == 0) {
      out += c;
    }
  }
  return depth == 0 ? out : line;
}

// Lines of the allocator itself, the standard library's headers, the C library and the
// program's start say nothing about who allocated; the full listing keeps them.
bool IsNoise(const std::string& line) {
  return line.find("AllocationHook.cpp") != std::string::npos || line.find(" at /usr/") != std::string::npos ||
         line.find(" at ./") != std::string::npos || line.find(" at ??") != std::string::npos ||
         line.rfind("main at ", 0) == 0;
}

std::string Tidied(std::string line, const std::string& directory) {
  if (!directory.empty())
    for (size_t at = line.find(directory); at != std::string::npos; at = line.find(directory, at))
      line.erase(at, directory.size());
  line = WithoutTemplateArguments(line);
  constexpr size_t LONGEST = 240;
  if (line.size() > LONGEST) line = line.substr(0, LONGEST - 3) + "...";
  return line;
}

bool FullListing() {
  const char* value = std::getenv("ORVANE_TRACE_STEADY_ALLOCATIONS");
  return value && std::strcmp(value, "full") == 0;
}

std::string WorkingDirectory() {
  char path[4096];
  return getcwd(path, sizeof path) ? std::string(path) + "/" : std::string();
}
}  // namespace

bool AllocationTrace::Requested() {
  const char* value = std::getenv("ORVANE_TRACE_STEADY_ALLOCATIONS");
  if (!value || !*value || std::strcmp(value, "0") == 0) return false;
  // The first walk loads the unwinder, which allocates: do it here, not inside a traced frame.
  void* frames[4];
  backtrace(frames, 4);
  return true;
}

void AllocationTrace::Arm() {
  g_StackCount = 0;
  g_Seen = 0;
  s_Armed.store(true, std::memory_order_relaxed);
}

void AllocationTrace::Disarm() { s_Armed.store(false, std::memory_order_relaxed); }

uint64_t AllocationTrace::Count() { return g_Seen; }

void AllocationTrace::Record(size_t bytes) {
  if (!IsArmed() || t_Recording) return;
  t_Recording = true;
  ++g_Seen;
  void* frames[MAX_DEPTH + OWN_FRAMES];
  const int walked = backtrace(frames, static_cast<int>(MAX_DEPTH + OWN_FRAMES));
  const int depth = std::max(0, walked - OWN_FRAMES);
  void* const* own = frames + std::min(walked, OWN_FRAMES);
  Stack* found = nullptr;
  for (size_t i = 0; i < g_StackCount && !found; ++i)
    if (g_Stacks[i].m_Depth == depth && std::equal(own, own + depth, g_Stacks[i].m_Frames.begin()))
      found = &g_Stacks[i];
  if (!found && g_StackCount < MAX_STACKS) {
    found = &g_Stacks[g_StackCount++];
    found->m_Depth = depth;
    found->m_Count = 0;
    found->m_Bytes = 0;
    std::copy(own, own + depth, found->m_Frames.begin());
  }
  if (found) {
    ++found->m_Count;
    found->m_Bytes += bytes;
  }
  t_Recording = false;
}

void AllocationTrace::Print(const char* what, std::FILE* out) {
  Disarm();
  std::vector<const Stack*> stacks;
  uint64_t kept = 0;
  for (size_t i = 0; i < g_StackCount; ++i) {
    stacks.push_back(&g_Stacks[i]);
    kept += g_Stacks[i].m_Count;
  }
  std::stable_sort(stacks.begin(), stacks.end(),
                   [](const Stack* a, const Stack* b) { return a->m_Count > b->m_Count; });

  const void* mainBase = MainProgramBase();
  const std::string program = ProgramFile();
  std::map<std::string, std::vector<uintptr_t> > addressesByFile;
  for (const Stack* stack : stacks)
    for (int i = 0; i < stack->m_Depth; ++i)
      if (Place place; Locate(stack->m_Frames[static_cast<size_t>(i)], mainBase, program, place))
        addressesByFile[place.m_File].push_back(place.m_Address);
  for (auto& [file, addresses] : addressesByFile) {
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  }
  Lines lines;
  Symbolize(addressesByFile, lines);

  std::fprintf(out, "%s: %llu heap allocations on the main thread, %zu call stacks", what,
               static_cast<unsigned long long>(g_Seen), stacks.size());
  if (g_Seen > kept)
    std::fprintf(out, " (%llu allocations of further stacks not kept)", static_cast<unsigned long long>(g_Seen - kept));
  std::fprintf(out, "\n");
  const bool full = FullListing();
  const std::string directory = WorkingDirectory();
  for (const Stack* stack : stacks) {
    std::fprintf(out, "  %llu x, %llu bytes in all:\n", static_cast<unsigned long long>(stack->m_Count),
                 static_cast<unsigned long long>(stack->m_Bytes));
    for (int i = 0; i < stack->m_Depth; ++i) {
      void* frame = stack->m_Frames[static_cast<size_t>(i)];
      Place place;
      const auto found =
          Locate(frame, mainBase, program, place) ? lines.find({place.m_File, place.m_Address}) : lines.end();
      if (found == lines.end() || found->second.empty() || found->second.front().rfind("??", 0) == 0) {
        if (!full) continue;
        std::fflush(out);
        backtrace_symbols_fd(&frame, 1, fileno(out));
        continue;
      }
      for (const std::string& line : found->second) {
        const bool inlined = line.rfind("(inlined by) ", 0) == 0;
        const std::string bare = inlined ? line.substr(13) : line;
        if (!full && IsNoise(bare)) continue;
        std::fprintf(out, "    %s%s\n", inlined ? "(inlined) " : "", Tidied(bare, directory).c_str());
      }
    }
  }
  std::fflush(out);
  g_StackCount = 0;
  g_Seen = 0;
}
#endif

}  // namespace Orvane::Engine
