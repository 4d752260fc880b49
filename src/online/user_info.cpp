/*
 * Copies the members of a user object into the fields of the same names. Anything but an object
 * gives a user with empty fields, and a member that is not a string, such as a number, is not
 * converted.
 */
#include "online/user_info.h"

namespace padvinder {

UserInfo UserInfo::Read(const ReplyJson& object) {
  UserInfo user;
  if (!object.is_object()) return user;
  ReadMember(object, "age_timestamp", user.age_timestamp);
  ReadMember(object, "name", user.name);
  ReadMember(object, "perm", user.perm);
  ReadMember(object, "picture", user.picture);
  ReadMember(object, "profile_firstname", user.profile_firstname);
  ReadMember(object, "profile_gender", user.profile_gender);
  ReadMember(object, "profile_pyp", user.profile_pyp);
  ReadMember(object, "roles", user.roles);
  ReadMember(object, "tids", user.tids);
  ReadMember(object, "uid", user.uid);
  ReadMember(object, "link", user.link);
  return user;
}

}  // namespace padvinder
