// TPersistent and TComponent: assignment between objects, ownership, names and loading state.
#pragma once

#include <string>
#include <vector>

#include "vcl/system.h"

namespace vcl {
template <class T> class TPublished;
}

class TPersistent : public TObject {
public:
  using inherited = TObject;
  // Copies Source into this object; classes that know how override it.
  virtual void Assign(TPersistent* Source);

protected:
  virtual void AssignTo(TPersistent* Dest);
};

enum TComponentStateFlag { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateFlag>;
enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
public:
  using inherited = TPersistent;
  static void DefineProperties(vcl::TPublished<TComponent>& p);

  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const;
  int ComponentIndex() const;
  TComponent* FindComponent(const std::string& AName) const;

  const std::string& Name() const { return FName; }
  virtual void SetName(const std::string& Value);
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }
  TComponentState ComponentState() const { return FComponentState; }
  // Left and Top of a non-visual component only remember where a designer put it.
  int DesignLeft() const { return FDesignLeft; }
  int DesignTop() const { return FDesignTop; }
  void SetDesignLeft(int Value) { FDesignLeft = Value; }
  void SetDesignTop(int Value) { FDesignTop = Value; }

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // Frees every owned component, the newest first.
  void DestroyComponents();

  // Used by the form reader and by tests that play a designer.
  void SetLoading(bool Value);
  void SetDesigning(bool Value, bool SetChildren = true);

  // The form reader tells a component which object encloses it; controls take it as parent.
  virtual void SetParentComponent(TComponent* Value) {}
  // Called once a whole form has been read; clears csLoading.
  virtual void Loaded();

protected:
  void BeforeDestruction() override;
  virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::string FName;
  int FTag = 0;
  int FDesignLeft = 0;
  int FDesignTop = 0;
  TComponentState FComponentState;
};

template <class T> void FreeAndNil(T*& object) {
  T* doomed = object;
  object = nullptr;
  if (doomed) doomed->Free();
}
