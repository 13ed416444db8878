#include "vandor_dlg.h"

#include "about_dlg.h"
#include "busy_dialog.h"
#include "classlib/menu.h"
#include "classlib/module.h"
#include "nimbrel.h"
#include "os_family.h"
#include "reboot.h"
#include "resource.h"
#include "skin/skin_manager.h"
#include "styles_dir.h"

BEGIN_MESSAGE_MAP(CVandorDlg, CDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_BN_CLICKED(IDC_INSTALL_DRIVER, &CVandorDlg::OnInstallDriver)
  ON_BN_CLICKED(IDC_UNINSTALL_DRIVER, &CVandorDlg::OnUninstallDriver)
  ON_BN_CLICKED(IDC_REMOVE_ALL_PORTS, &CVandorDlg::OnRemoveAllVirtualPorts)
  ON_BN_CLICKED(IDC_REMOVE_ALL_PORTS_SYSTEM, &CVandorDlg::OnRemoveAllPortsSystemWide)
END_MESSAGE_MAP()

CVandorDlg::CVandorDlg(CWnd* parent) : CDialog(IDD_VANDOR_DIALOG, parent) {
  m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));

  // The skin is optional: when it does not load, the dialog keeps the standard look.
  CXTPSkinManager* skin = XTPSkinManager();
  skin->SetApplyOptions(skin->GetApplyOptions() | kSkinApplyFrames);
  CString styles = StylesDirectory();
  skin->LoadSkin(styles + kStyleFile, kColourScheme);
}


BOOL CVandorDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  // FALSE asks for this window's own copy of the menu, which may be changed; TRUE would restore
  // the standard one.
  if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
    CString about;
    about.LoadString(IDS_ABOUTBOX);
    // Without a caption the separator is left out too, so the menu does not end in a stray line.
    if (!about.IsEmpty()) {
      systemMenu->AppendMenu(MF_SEPARATOR);
      systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
    }
  }
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);

  // Windows 9x has no removal of all virtual ports.
  if (IsWindows9x()) GetDlgItem(IDC_REMOVE_ALL_PORTS)->EnableWindow(FALSE);
  return TRUE;
}

void CVandorDlg::OnSysCommand(UINT id, LPARAM lp) {
  // Windows uses the low four bits of a system command itself, so they are masked off: 0x0012
  // still matches 0x0010.
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg about(this);
    about.DoModal();
    return;
  }
  // Passes on the other commands; without this, Move, Size and Close would stop working.
  Default();
}

void CVandorDlg::OnPaint() {
  if (!IsIconic()) {
    Default();
    return;
  }
  // Minimised: the icon in the middle of the client area.
  PAINTSTRUCT paint;
  // BeginPaint also validates the client area; without it Windows would keep sending WM_PAINT.
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  int iconWidth = ::GetSystemMetrics(SM_CXICON);
  int iconHeight = ::GetSystemMetrics(SM_CYICON);
  RECT client;
  GetClientRect(&client);
  // A client width of 100 and an icon width of 32 give (100 - 32 + 1) / 2 = 34.
  int x = (client.right - client.left - iconWidth + 1) / 2;
  int y = (client.bottom - client.top - iconHeight + 1) / 2;
  ::DrawIcon(dc, x, y, m_hIcon);
  ::EndPaint(m_hWnd, &paint);
}

HCURSOR CVandorDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

int CVandorDlg::ShowMessage(UINT stringId, UINT type) {
  CString text;
  text.LoadString(stringId);
  return MessageBox(text, nullptr, type);
}

// No is the default answer: a restart closes the user's programs.
void CVandorDlg::OfferRestart(UINT stringId) {
  if (ShowMessage(stringId, MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDYES) return;
  DWORD error = RebootSystem();
  if (!error) return;
  // Nobody should wait for a restart that will not come.
  CString format, text;
  format.LoadString(IDS_REBOOT_FAILED);
  text.Format(format, (unsigned)error);
  MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void CVandorDlg::OnInstallDriver() {
  int needReboot = 0;
  int result;
  {
    BusyDialog busy(m_hWnd);
    result = InitDevice(&needReboot);
  }
  if (result != 0)
    ShowMessage(IDS_INSTALL_FAILED, MB_OK | MB_ICONEXCLAMATION);
  else if (needReboot)
    OfferRestart(IDS_INSTALL_OK_REBOOT);
  else
    ShowMessage(IDS_INSTALL_OK, MB_OK | MB_ICONINFORMATION);
}

void CVandorDlg::OnUninstallDriver() {
  int result;
  {
    BusyDialog busy(m_hWnd);
    result = UninstallVirtualComDriver();
  }
  if (result)
    OfferRestart(IDS_UNINSTALL_DRIVER_OK);
  else
    ShowMessage(IDS_UNINSTALL_DRIVER_FAILED, MB_OK | MB_ICONEXCLAMATION);
}

void CVandorDlg::RemovePorts(int which) {
  int result;
  {
    BusyDialog busy(m_hWnd);
    result = UninstallVirtualCom(which);
  }
  if (result)
    ShowMessage(IDS_REMOVE_PORTS_OK, MB_OK | MB_ICONINFORMATION);
  else
    ShowMessage(IDS_REMOVE_PORTS_FAILED, MB_OK | MB_ICONEXCLAMATION);
}

void CVandorDlg::OnRemoveAllVirtualPorts() { RemovePorts(0); }

void CVandorDlg::OnRemoveAllPortsSystemWide() { RemovePorts(-1); }
