/*
 * Implements copying between persistent objects and the ownership tree of components. A component
 * may have one owner, which keeps a list of the components it owns and frees them, newest first,
 * when it goes. InsertComponent and RemoveComponent keep the owner's list and each child's FOwner
 * in step, and send opInsert or opRemove notices; a removal notice is passed on to every other
 * owned component. Names must be identifiers and unique among one owner's components, ignoring
 * case.
 */
#include "vcl/component.h"

#include <algorithm>

#include "vcl/exceptions.h"

// A nil source is rejected here; otherwise the source class decides how to copy itself through
// AssignTo. A pair of classes where no override handles the copy ends in the base AssignTo, which
// raises EConvertError.
void TPersistent::Assign(TPersistent* Source) {
  if (!Source) throw EConvertError(Format("Cannot assign a nil to a %s", ClassName().c_str()));
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) {
  throw EConvertError(
      Format("Cannot assign a %s to a %s", ClassName().c_str(), Dest->ClassName().c_str()));
}

// With no owner the component stands alone, and nothing here frees it.
TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) {
    // A component placed on a designed form is designed too.
    if (AOwner->FComponentState.Contains(csDesigning)) FComponentState << csDesigning;
    AOwner->InsertComponent(this);
  }
}

// csDestroying is set before the owned components are freed, so code they run can see that their
// owner is going. This component then leaves its own owner's list.
TComponent::~TComponent() {
  FComponentState << csDestroying;
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::BeforeDestruction() {
  FComponentState << csDestroying;
  // Owned components go while this object is still whole, so they may still call it.
  DestroyComponents();
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EComponentError(Format("List index out of bounds (%d)", Index));
  return FComponents[Index];
}

// Position in the owner's list, or -1 for a component with no owner.
int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Byte-wise comparison that ignores case: "Edit1" and "EDIT1" match. Strings of different lengths
// fail at once.
static bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// An empty name never matches, so unnamed components cannot clash with each other.
TComponent* TComponent::FindComponent(const std::string& AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameText(c->FName, AName)) return c;
  return nullptr;
}

// For example, "1st" fails because it starts with a digit, and "Btn-1" fails on the hyphen.
// "button1" is refused while a sibling holds "Button1", but renaming "Button1" to "BUTTON1" is
// allowed because the match is the component itself. An empty name skips every check.
void TComponent::SetName(const std::string& Value) {
  if (Value == FName) return;
  if (!Value.empty()) {
    bool valid = std::isalpha(static_cast<unsigned char>(Value[0])) || Value[0] == '_';
    for (char ch : Value)
      valid = valid && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_');
    if (!valid) throw EComponentError(Format("'%s' is not a valid component name", Value.c_str()));
    if (FOwner) {
      TComponent* other = FOwner->FindComponent(Value);
      if (other && other != this)
        throw EComponentError(Format("A component named %s already exists", Value.c_str()));
    }
  }
  FName = Value;
}

// A component already owned elsewhere is first removed from that owner, so it is never in two
// lists at once.
void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  Notification(AComponent, opInsert);
}

// The notice goes out while the component is still listed. A component this owner does not hold is
// ignored.
void TComponent::RemoveComponent(TComponent* AComponent) {
  auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (it == FComponents.end()) return;
  Notification(AComponent, opRemove);
  FComponents.erase(std::find(FComponents.begin(), FComponents.end(), AComponent));
  AComponent->FOwner = nullptr;
}

// Each child is unlinked before Free, so its destructor finds FOwner null and does not search this
// list again.
void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    RemoveComponent(last);
    last->Free();
  }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // Owned components hear of each other so they can drop references to one that goes.
  if (Operation == opRemove)
    for (TComponent* c : FComponents)
      if (c != AComponent) c->Notification(AComponent, Operation);
}

void TComponent::SetLoading(bool Value) {
  if (Value)
    FComponentState << csLoading;
  else
    FComponentState >> csLoading;
}

// With SetChildren the flag is pushed down the whole ownership tree, not only to direct children.
void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value)
    FComponentState << csDesigning;
  else
    FComponentState >> csDesigning;
  if (SetChildren)
    for (TComponent* c : FComponents)
      c->SetDesigning(Value, true);
}

void TComponent::Loaded() {
  FComponentState >> csLoading;
}
