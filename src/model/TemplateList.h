#pragma once

#include "model/PtrArrayC.h"
#include "model/RstrTemplateC.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class CIniFile;

// The environment's roster templates, process-wide, in the order of
// "TemplateList" in the environment file. The list owns its templates.
using TemplateListC = PtrArrayC<RstrTemplateC>;

// The process-wide list.
TemplateListC& Templates();

// Copies the first template whose name equals the text exactly into
// `record`; false (and `record` unchanged) when there is none.
bool GetTemplate(std::string_view name, RstrTemplateC& record);
// The first template of exactly that name in the list, or null.
RstrTemplateC* FindTemplate(std::string_view name);
// The names of the templates, in list order.
std::vector<std::string> GetTemplateNames();
// The first template of the record's name takes a copy of the record; when
// no template has that name a copy is appended.
void PutTemplate(const RstrTemplateC& record);
// Removes and deletes the first template of exactly that name; false when
// there is none.
bool DeleteTemplate(std::string_view name);
// Empties the list, deleting its templates (also the reset for tests).
void ClearTemplates();
// With a non-empty name, deletes every template whose name differs from it
// (several of that name all stay); with an empty name nothing changes.
void KeepOnlyTemplate(std::string_view name);

// Empties the list, then reads every name of "TemplateList" in section
// "Korvexs" (split at blanks, runs of blanks as one) in order and appends
// the template read under it. A name that cannot be a section name (one
// holding "]") is reported and left out, so that the environment can still
// be saved; a name listed again (letter case aside, as sections compare) is
// reported and read once.
void ReadTemplates(const CIniFile& file);
// Writes every template's sections in list order, then "TemplateList" (the
// names joined by one blank) in section "Korvexs".
void WriteTemplates(CIniFile& file);

// Why the name cannot be given to a new template, or empty when it can. A
// template name is a section of the environment file, the start of its
// patterns' sections ("name:1") and an entry of the blank-separated
// "TemplateList": it may not be empty, or hold a blank, a tab, a line break,
// ":", "=", "[" or "]"; and it may not differ
// from an existing template's name only in letter case, since section names
// compare without it. (A name equal to an existing one is left to the
// caller, which either modifies that template or refuses the duplicate.)
std::string ValidateTemplateName(std::string_view name);

}  // namespace korvex
