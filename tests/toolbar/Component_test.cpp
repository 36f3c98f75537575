// The exported entry points: class factory, registration record, unload check.
#include "tests/support/PrivateConfigHome.h"
#include "toolbar/ComponentRuntime.h"
#include "toolbar/asxToolbar.h"

#include <tolvar/Identity.h>

#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tolvar {
namespace {

// The toolbar class id as a std::string, so each test can pass c_str() where a C string is wanted.
const std::string kClsid(kClsidAsxToolbar);

// Registration records go to a private config folder, not the user's.
class ComponentRuntime : public ::testing::Test {
 protected:
  // Asks DllGetClassObject for the toolbar class's factory under the class-factory interface id. A
  // failed call is recorded by EXPECT_EQ, and the result is then whatever the call left in object,
  // which starts out null.
  static IClassFactory* Factory() {
    void* object = nullptr;
    EXPECT_EQ(DllGetClassObject(kClsid.c_str(), kIidIClassFactory, &object), kS_OK);
    return static_cast<IClassFactory*>(object);
  }

  // Lives as long as each test and gives the private config folder that the registration tests
  // compare paths against and write into.
  zelvane::test::PrivateConfigHome config_;
};

// A null interface id is accepted and still yields an object. The table then lists other classes'
// ids, an upper-case unbraced id, empty and null class ids, and an interface id the factory does
// not offer.
TEST_F(ComponentRuntime, HandsOutTheFactoryOfTheToolbarClassOnly) {
  void* object = nullptr;
  EXPECT_EQ(DllGetClassObject("{5c4592dd-a01b-11d3-afaf-bf3f431b043c}", nullptr, &object), kS_OK);
  EXPECT_NE(object, nullptr);

  const struct {
    const char* clsid;
    const char* iid;
    HResult expected;
  } refused[] = {
      {kLibraryId.data(), nullptr, kCLASS_E_CLASSNOTAVAILABLE},
      {kClsidPpgTBGeneral.data(), nullptr, kCLASS_E_CLASSNOTAVAILABLE},
      {kIid_asxToolbar.data(), nullptr, kCLASS_E_CLASSNOTAVAILABLE},
      {"5C4592DD-A01B-11D3-AFAF-BF3F431B043C", nullptr, kCLASS_E_CLASSNOTAVAILABLE},
      {"", nullptr, kCLASS_E_CLASSNOTAVAILABLE},
      {nullptr, nullptr, kCLASS_E_CLASSNOTAVAILABLE},
      {kClsid.c_str(), kIid_asxToolbar.data(), kE_NOINTERFACE},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.clsid ? c.clsid : "null");
    // out starts pointing at a local rather than at null, so the check below proves that each
    // refusal writes null into it instead of leaving it alone.
    int sentinel = 0;
    void* out = &sentinel;
    EXPECT_EQ(DllGetClassObject(c.clsid, c.iid, &out), c.expected);
    EXPECT_EQ(out, nullptr);
  }
  // A null output pointer is refused with kE_POINTER, even for the toolbar's own class id.
  EXPECT_EQ(DllGetClassObject(kClsid.c_str(), nullptr, nullptr), kE_POINTER);
}

TEST_F(ComponentRuntime, FactoryCreatesAControlInsideItsParent) {
  IClassFactory* factory = Factory();
  ASSERT_NE(factory, nullptr);
  QWidget parent;
  IToolbarControl* control = nullptr;
  ASSERT_EQ(factory->CreateInstance(&parent, &control), kS_OK);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->Widget()->parentWidget(), &parent);
  ASSERT_NE(control->Toolbar(), nullptr);
  control->InitProperties();
  // The first button added after InitProperties gets index 1.
  EXPECT_EQ(control->Toolbar()->AddButton(), 1);
  EXPECT_EQ(factory->CreateInstance(&parent, nullptr), kE_POINTER);
}

// DllCanUnloadNow answers kS_FALSE while a control made by the factory is alive or a server lock
// is held. Deleting the control's widget is what brings the answer back to kS_OK.
TEST_F(ComponentRuntime, CanUnloadOnlyWithoutLiveControlsOrLocks) {
  ASSERT_EQ(asxToolbar::InstanceCount(), 0);
  EXPECT_EQ(DllCanUnloadNow(), kS_OK);

  IToolbarControl* control = nullptr;
  ASSERT_EQ(Factory()->CreateInstance(nullptr, &control), kS_OK);
  EXPECT_EQ(DllCanUnloadNow(), kS_FALSE);
  delete control->Widget();
  EXPECT_EQ(DllCanUnloadNow(), kS_OK);

  IClassFactory* factory = Factory();
  factory->LockServer(true);
  EXPECT_EQ(DllCanUnloadNow(), kS_FALSE);
  factory->LockServer(false);
  EXPECT_EQ(DllCanUnloadNow(), kS_OK);
  factory->LockServer(false);  // an unbalanced unlock must not hide the next lock
  factory->LockServer(true);
  EXPECT_EQ(DllCanUnloadNow(), kS_FALSE);
  factory->LockServer(false);
  EXPECT_EQ(DllCanUnloadNow(), kS_OK);
}

// Registration writes a record inside the private config folder that maps the class id to the
// canonical path of libtolvar.so. Lookup also works with the lower-case id, and a second
// unregister still returns kS_OK.
TEST_F(ComponentRuntime, RegistrationRecordIsWrittenAndRemoved) {
  const QString clsid = QString::fromStdString(kClsid);
  ASSERT_TRUE(RegisteredLibraryPath(clsid).isEmpty());
  ASSERT_EQ(DllRegisterServer(), kS_OK);
  EXPECT_TRUE(RegistrationFilePath().startsWith(config_.path()));
  EXPECT_TRUE(QFile::exists(RegistrationFilePath()));
  const QString library =
      QFileInfo(QStringLiteral(ZELVANE_BIN_DIR "/libtolvar.so")).canonicalFilePath();
  EXPECT_EQ(RegisteredLibraryPath(clsid), library);
  EXPECT_EQ(RegisteredLibraryPath(clsid.toLower()), library);

  EXPECT_EQ(DllUnregisterServer(), kS_OK);
  EXPECT_TRUE(RegisteredLibraryPath(clsid).isEmpty());
  EXPECT_EQ(DllUnregisterServer(), kS_OK);
}

TEST_F(ComponentRuntime, RegistrationFailsWhereTheRecordCannotBeWritten) {
  // A plain file stands where a folder is expected, and XDG_CONFIG_HOME is pointed at it. The
  // record cannot be written under it, so DllRegisterServer must answer kSELFREG_E_CLASS.
  const QString blocker = config_.filePath(QStringLiteral("not-a-folder"));
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  qputenv("XDG_CONFIG_HOME", blocker.toLocal8Bit());
  EXPECT_EQ(DllRegisterServer(), kSELFREG_E_CLASS);
}

}  // namespace
}  // namespace tolvar
