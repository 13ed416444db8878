// The modal dialogs that every resource family holds with the same template and ids: quick
// setting 130, web password 171, advanced 168. Compiled against each family's resource.h.
#include <windows.h>

#include "family_a_expected.h"
#include "resource.h"

namespace family_a {

// Builds the expected contents of three modal dialogs as plain data, in a fixed order: quick
// setting, web password, advanced. The dialog ids are macros from the family's resource.h, so the
// same source gives each family its own numbers. A new list is built on every call and handed over
// by value, so a caller may append to it or change it freely.
std::vector<DialogSpec> ModalDialogs() {
  std::vector<DialogSpec> all;
  // Address fields have no fixed text of their own, so their text stays empty; the check box and
  // buttons carry theirs. Spaces inside a label count as part of it.
  all.push_back({"fast_setting", IDD_FAST_SETTING, "快速设置", false,
                 {{IDC_FAST_AUTO_IP, Kind::Check, "自动获得 IP 地址", false},
                  {IDC_FAST_ADDRESS, Kind::IpAddress, "", false},
                  {IDC_FAST_MASK, Kind::IpAddress, "", false},
                  {IDOK, Kind::PushButton, "确定", false},
                  {IDCANCEL, Kind::PushButton, "取消", false}},
                 {"IP    地址：", "子网掩码："}, {}, {}});
  all.push_back({"login_pwd", IDD_LOGIN_PWD, "网页登录密码设置", false,
                 {{IDC_PWD_NEW, Kind::Password, "", false},
                  {IDC_PWD_CONFIRM, Kind::Password, "", false},
                  {IDOK, Kind::PushButton, "确定", false},
                  {IDCANCEL, Kind::PushButton, "取消", false}},
                 {"新密码:", "密码确认:"}, {}, {}});
  all.push_back({"advance_setting", IDD_ADVANCE_SETTING, "高级", false,
                 {{IDC_ADV_INTERVAL, Kind::Edit, "", false},
                  {IDC_ADV_MAX_FRAME, Kind::Edit, "", false},
                  {IDOK, Kind::PushButton, "确定", false},
                  {IDCANCEL, Kind::PushButton, "取消", false}},
                 {"转发原则", "字节间隔超时：", "毫秒", "最大帧长度：", "字节"}, {}, {}});
  return all;
}

}  // namespace family_a
