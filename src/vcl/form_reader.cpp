/*
 * Builds a component tree from form text or from embedded form data. ReadComponentFromText parses
 * the whole text first and then hands the tree to Reader, which checks the root's class, then sets
 * names and properties, creates children, binds form fields and finally calls Loaded on each
 * component. Reader also serves as the TReadContext passed to property setters, so a setter that
 * names a handler calls back into FindHandler. ReadComponentResource picks the embedded .dfm text
 * whose top class matches the root.
 */
#include "vcl/form_reader.h"

#include <strings.h>

#include "vcl/form_parser.h"
#include "vcl/properties.h"
#include "vcl/resources.h"

namespace vcl {

namespace {

// Keeps the root and a reference to Source, and collects each component it marks as loading in
// loaded_.
class Reader : public TReadContext {
public:
  Reader(TComponent* root, const std::string& source) : root_(root), source_(source) {}

  void Read(const TFormNode& node) {
    formName_ = node.Name.empty() ? node.ClassName : node.Name;
    // The class names are compared ignoring case; after that, the registered info found for the
    // root must exist and carry exactly the root's class name.
    if (strcasecmp(root_->ClassName().c_str(), node.ClassName.c_str()) != 0)
      Fail(node.Line, "",
           Format("the form data describes a %s, not a %s", node.ClassName.c_str(),
                  root_->ClassName().c_str()));
    rootInfo_ = ClassInfoOfObject(root_);
    if (!rootInfo_ || rootInfo_->Name != root_->ClassName())
      Fail(node.Line, "", Format("class %s is not registered", root_->ClassName().c_str()));
    // The root comes first in loaded_; each child follows in creation order, depth-first and in
    // file order.
    root_->SetLoading(true);
    loaded_.push_back(root_);
    // An unnamed top object leaves the root's existing name unchanged.
    if (!node.Name.empty()) SetName(root_, node);
    ReadObject(root_, node);
    // Loaded runs once everything exists, so a component may look at its neighbours.
    for (TComponent* c : loaded_)
      c->Loaded();
  }

  // Looks the name up among the handlers registered for the root's class and builds the handler on
  // the root. A miss throws EPropertyValue, which SetProperty turns into a read error giving the
  // line and the property.
  std::any FindHandler(const std::string& name) override {
    const THandlerMaker* maker = rootInfo_ ? rootInfo_->FindHandler(name) : nullptr;
    if (!maker)
      throw EPropertyValue(
          Format("%s has no handler named %s", root_->ClassName().c_str(), name.c_str()));
    return (*maker)(root_);
  }

private:
  // The property, when one is given, is added to the message after the line.
  [[noreturn]] void Fail(int line, const std::string& prop, const std::string& what) {
    if (prop.empty())
      throw EReadError(Format("Error reading form %s (%s), line %d: %s", formName_.c_str(),
                              source_.c_str(), line, what.c_str()));
    throw EReadError(Format("Error reading form %s (%s), line %d, property %s: %s",
                            formName_.c_str(), source_.c_str(), line, prop.c_str(), what.c_str()));
  }

  // A name the component refuses (a duplicate, not an identifier) is a read error too.
  void SetName(TComponent* comp, const TFormNode& node) {
    try {
      comp->SetName(node.Name);
    } catch (const EComponentError& e) {
      Fail(node.Line, "", e.Message);
    }
  }

  void ReadObject(TComponent* obj, const TFormNode& node) {
    for (const TNamedValue& prop : node.Props)
      SetProperty(obj, node.Name, prop);
    for (const TFormNode& child : node.Children)
      ReadChild(obj, child);
  }

  void ReadChild(TComponent* parent, const TFormNode& node) {
    const TClassInfo* info = FindClass(node.ClassName);
    if (!info) Fail(node.Line, "", Format("class %s not found", node.ClassName.c_str()));
    if (!info->Create)
      Fail(node.Line, "",
           Format("class %s cannot be created from form data", node.ClassName.c_str()));
    // The owner is always the root, whatever the nesting; the enclosing object only becomes the
    // parent.
    TComponent* comp = info->Create(root_);
    comp->SetLoading(true);
    loaded_.push_back(comp);
    SetName(comp, node);
    // Fields are looked up only in the root's class, so a child component's own fields are never
    // bound.
    if (rootInfo_ && !node.Name.empty()) {
      if (const TFieldBinder* bind = rootInfo_->FindField(node.Name)) {
        try {
          (*bind)(root_, comp);
        } catch (const EInvalidCast&) {
          Fail(node.Line, "",
               Format("field %s does not hold a %s", node.Name.c_str(), node.ClassName.c_str()));
        }
      }
    }
    // The parent is set after naming and binding but before the properties, so the setters already
    // see it.
    comp->SetParentComponent(parent);
    ReadObject(comp, node);
  }

  void SetProperty(TComponent* obj, const std::string& objName, const TNamedValue& prop) {
    // The name shown in messages is "Button1.Font.Name", or just the property name for an unnamed
    // object.
    std::string shown = objName.empty() ? prop.Name : objName + "." + prop.Name;
    TObject* target = obj;
    std::string rest = prop.Name;
    // "Font.Name": walk the object properties to the one that holds the value.
    for (size_t dot; (dot = rest.find('.')) != std::string::npos;) {
      std::string head = rest.substr(0, dot);
      const TClassInfo* info = ClassInfoOfObject(target);
      const TPropInfo* p = info ? info->FindProp(head) : nullptr;
      if (!p || !p->Object)
        Fail(prop.Line, shown,
             Format("%s has no object property %s", target->ClassName().c_str(), head.c_str()));
      target = p->Object(target);
      if (!target) Fail(prop.Line, shown, Format("%s is not assigned", head.c_str()));
      rest = rest.substr(dot + 1);
    }
    const TClassInfo* info = ClassInfoOfObject(target);
    const TPropInfo* p = info ? info->FindProp(rest) : nullptr;
    if (!p || !p->Set)
      Fail(prop.Line, shown,
           Format("%s has no property %s", target->ClassName().c_str(), rest.c_str()));
    try {
      // A file reference is replaced by its bytes before the setter runs, so setters only ever see
      // vBinary.
      if (prop.Value.Kind == TPropValue::vFileRef) {
        p->Set(target, LoadFile(prop), *this);
      } else {
        p->Set(target, prop.Value, *this);
      }
    } catch (const EPropertyValue& e) {
      Fail(prop.Line, shown, e.Message);
    }
  }

  // { file 'paper.jpg' }: the bytes of a picture built into the program beside the form.
  TPropValue LoadFile(const TNamedValue& prop) {
    std::string name = prop.Value.Str;
    // Directories are dropped on either kind of slash: 'img\paper.jpg' and 'img/paper.jpg' both
    // look up 'paper.jpg'.
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::string_view* data = FindResource(name);
    if (!data) throw EPropertyValue(Format("no built-in file named %s", name.c_str()));
    TPropValue bytes;
    bytes.Kind = TPropValue::vBinary;
    bytes.Line = prop.Value.Line;
    bytes.Bytes.assign(data->begin(), data->end());
    return bytes;
  }

  TComponent* root_;
  const std::string& source_;
  std::string formName_;
  const TClassInfo* rootInfo_ = nullptr;
  std::vector<TComponent*> loaded_;
};

// The class named on the first "object" line, without parsing the whole text.
std::string TopClassName(std::string_view text) {
  // "object Form1: TForm1" gives "TForm1"; "" comes back when the first non-blank line has no
  // colon, as in "object TForm1".
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  size_t colon = text.find(':');
  size_t newline = text.find('\n');
  if (colon == std::string_view::npos || (newline != std::string_view::npos && colon > newline))
    return "";
  size_t start = colon + 1;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
    ++start;
  size_t end = start;
  while (end < text.size() &&
         (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
    ++end;
  return std::string(text.substr(start, end - start));
}

} // namespace

// The whole text is parsed before any component is touched, so a syntax error leaves Root
// unchanged.
void ReadComponentFromText(TComponent* Root, std::string_view Text, const std::string& Source) {
  RegisterFormDataClasses();
  TFormNode node = ParseForm(Text, Source);
  Reader(Root, Source).Read(node);
}

bool ReadComponentResource(TComponent* Root) {
  std::string cls = Root->ClassName();
  for (const std::string& name : ResourceNames()) {
    // Only names ending in .dfm, in any case, are considered; the first match in ResourceNames
    // order wins, and its name becomes the Source used in messages.
    if (name.size() < 4 || strcasecmp(name.c_str() + name.size() - 4, ".dfm") != 0) continue;
    const std::string_view* text = FindResource(name);
    // Data whose top object has no name yields "" here and so never matches.
    if (strcasecmp(TopClassName(*text).c_str(), cls.c_str()) != 0) continue;
    ReadComponentFromText(Root, *text, name);
    return true;
  }
  return false;
}

} // namespace vcl
