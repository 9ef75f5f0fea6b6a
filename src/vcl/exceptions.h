// The library's exception classes beyond the conversion errors of sysutils.h.
#pragma once

#include "vcl/sysutils.h"

// Each class takes over its base's constructors through using Base::Base, so it is built with the
// same arguments as Exception.
#define VCL_EXCEPTION(Name, Base)                                                                  \
  class Name : public Base {                                                                       \
  public:                                                                                          \
    using Base::Base;                                                                              \
  }

VCL_EXCEPTION(EInvalidCast, Exception);
VCL_EXCEPTION(EComponentError, Exception);
VCL_EXCEPTION(EStringListError, Exception);
VCL_EXCEPTION(EFilerError, Exception);
// EReadError and EClassNotFound derive from EFilerError, so a handler that catches EFilerError
// also catches both; every other class here derives directly from Exception.
VCL_EXCEPTION(EReadError, EFilerError);
VCL_EXCEPTION(EClassNotFound, EFilerError);
VCL_EXCEPTION(EResNotFound, Exception);
VCL_EXCEPTION(EInvalidGraphic, Exception);
VCL_EXCEPTION(EInvalidOperation, Exception);
VCL_EXCEPTION(EOutOfResources, Exception);
VCL_EXCEPTION(EMCIDeviceError, Exception);
VCL_EXCEPTION(EIniFileException, Exception);
VCL_EXCEPTION(ERegistryException, Exception);
VCL_EXCEPTION(EClipboardException, Exception);

#undef VCL_EXCEPTION
