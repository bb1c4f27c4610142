// The Android project's Java sources and files, read as text, against the
// native library: every native method GameNative declares is registered with
// the same JNI descriptor and nothing else is; the host activity is the class
// the bridge calls and declares each method the bridge asks for as
// "public static void NAME()"; the manifest, the Gradle files and the library's
// name agree with them; the Java calls nothing newer than the minimum API level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "AdmobHelper.h"
#include "platform/android/EntryPoints.h"
#include "platform/android/JniSignature.h"

namespace {

const std::string kProject = ANDROID_PROJECT_DIR;
const std::string kJava = kProject + "/app/src/main/java/com/citrusstorm/game/";

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Java source without its comments (no string in our sources holds "//" or "/*").
std::string javaCode(const std::string& path) {
    std::string code = readFile(path);
    code = std::regex_replace(code, std::regex(R"(/\*[\s\S]*?\*/)"), " ");
    return std::regex_replace(code, std::regex(R"(//[^\n]*)"), " ");
}

// The JNI descriptor of a Java type as our sources write it ("" for one we do not use).
std::string descriptorOf(const std::string& type) {
    static const std::map<std::string, std::string> codes = {
        {"void", "V"},
        {"boolean", "Z"},
        {"int", "I"},
        {"long", "J"},
        {"float", "F"},
        {"double", "D"},
        {"int[]", "[I"},
        {"String", "Ljava/lang/String;"},
        {"String[]", "[Ljava/lang/String;"},
    };
    auto it = codes.find(type);
    return it == codes.end() ? "" : it->second;
}

// name -> descriptor of every "static native" method declared in `code`.
std::map<std::string, std::string> nativeMethods(const std::string& code) {
    std::map<std::string, std::string> out;
    std::regex decl(R"(\bnative\s+([\w\[\]]+)\s+(\w+)\s*\(([^)]*)\))");
    for (std::sregex_iterator it(code.begin(), code.end(), decl), end; it != end; ++it) {
        std::string params = (*it)[3], sig = "(";
        std::regex param(R"(([\w\[\]]+)\s+\w+)");
        for (std::sregex_iterator p(params.begin(), params.end(), param); p != end; ++p) {
            std::string d = descriptorOf((*p)[1]);
            EXPECT_FALSE(d.empty()) << (*it)[2] << ": parameter type " << (*p)[1];
            sig += d;
        }
        std::string result = descriptorOf((*it)[1]);
        EXPECT_FALSE(result.empty()) << (*it)[2] << ": result type " << (*it)[1];
        out[(*it)[2]] = sig + ")" + result;
        // Registered on the class, not on an instance.
        std::string before = code.substr(0, size_t(it->position()));
        EXPECT_TRUE(std::regex_search(before, std::regex(R"(\bstatic\s+$)")))
            << (*it)[2] << " is not static";
    }
    return out;
}

// "package a.b; ... class C" as the JNI path "a/b/C".
std::string classPath(const std::string& code) {
    std::smatch pkg, cls;
    if (!std::regex_search(code, pkg, std::regex(R"(\bpackage\s+([\w.]+)\s*;)"))) return "";
    if (!std::regex_search(code, cls, std::regex(R"(\bclass\s+(\w+))"))) return "";
    std::string path = pkg[1].str() + "/" + cls[1].str();
    for (char& c : path)
        if (c == '.') c = '/';
    return path;
}

template <class F>
std::string descriptor() {
    return android_app::JniSignature<F>::value.c_str();
}

}  // namespace

TEST(AndroidSources, DescriptorsFollowTheFunctionTypes) {
    using Create = jboolean (*)(JNIEnv*, jclass, jobjectArray, jint, jint);
    using Touch = void (*)(JNIEnv*, jclass, jfloat, jfloat);
    using Attrs = jintArray (*)(JNIEnv*, jclass);
    using Mixed = jdouble (*)(JNIEnv*, jclass, jlong, jstring, jboolean, jdouble);
    EXPECT_EQ(descriptor<Create>(), "([Ljava/lang/String;II)Z");
    EXPECT_EQ(descriptor<Touch>(), "(FF)V");
    EXPECT_EQ(descriptor<Attrs>(), "()[I");
    EXPECT_EQ(descriptor<Mixed>(), "(JLjava/lang/String;ZD)D");
}

TEST(AndroidSources, GameNativeDeclaresExactlyTheRegisteredMethods) {
    const std::string code = javaCode(kJava + "GameNative.java");
    EXPECT_EQ(classPath(code), android_app::GameNativeClassName);
    std::map<std::string, std::string> declared = nativeMethods(code);
    std::map<std::string, std::string> registered;
    for (const JNINativeMethod& m : android_app::entryPoints()) {
        EXPECT_TRUE(registered.emplace(m.name, m.signature).second) << m.name << " twice";
        EXPECT_NE(m.fnPtr, nullptr) << m.name;
    }
    EXPECT_EQ(declared, registered);
    // The phone's calls, by name: the surface's life, frames, input and the activity's.
    for (const char* name :
         {"create", "resize", "drawFrame", "touchBegan", "touchMoved", "touchEnded",
          "touchCancelled", "keyBack", "pause", "resume", "destroy", "glContextAttrs"})
        EXPECT_TRUE(declared.count(name)) << name;
}

TEST(AndroidSources, GameNativeLoadsTheLibraryTheBuildMakes) {
    const std::string code = javaCode(kJava + "GameNative.java");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(code, m, std::regex(R"re(LIBRARY\s*=\s*"([^"]+)")re")));
    EXPECT_EQ(m[1].str(), ANDROID_LIBRARY_NAME);
    EXPECT_TRUE(std::regex_search(code, std::regex(R"(System\.loadLibrary\(\s*LIBRARY\s*\))")));
}

TEST(AndroidSources, TheHostActivityHasEveryMethodTheBridgeCalls) {
    const std::string code = javaCode(kJava + "AppActivity.java");
    EXPECT_EQ(classPath(code), AppActivityClassName);
    // The names the bridge passes to the host, read from the bridge itself.
    const std::string bridge = readFile(ADMOB_HELPER_SOURCE);
    std::set<std::string> called;
    std::regex call(R"re(callHost\("(\w+)"\))re");
    for (std::sregex_iterator it(bridge.begin(), bridge.end(), call), end; it != end; ++it)
        called.insert((*it)[1]);
    EXPECT_EQ(called, (std::set<std::string>{"feedback", "openPlayStroreUrl", "showAd", "hideAd",
                                             "displayInterstitial"}));
    for (const std::string& name : called) {
        // "()V": public, static, void, no parameters.
        std::regex decl(R"(\bpublic\s+static\s+void\s+)" + name + R"(\s*\(\s*\))");
        EXPECT_TRUE(std::regex_search(code, decl)) << "public static void " << name << "()";
    }
    // R8 must not rename what JNI finds by name.
    const std::string keep = readFile(kProject + "/app/proguard-rules.pro");
    for (const std::string& name : called)
        EXPECT_NE(keep.find("public static void " + name + "();"), std::string::npos) << name;
}

TEST(AndroidSources, ManifestAndGradleNameTheSameApp) {
    std::string host = AppActivityClassName;
    for (char& c : host)
        if (c == '/') c = '.';
    const std::string package = host.substr(0, host.rfind('.'));
    const std::string manifest = readFile(kProject + "/app/src/main/AndroidManifest.xml");
    EXPECT_NE(manifest.find("android:name=\"" + host + "\""), std::string::npos) << host;
    EXPECT_NE(manifest.find("android.intent.category.LAUNCHER"), std::string::npos);
    EXPECT_NE(manifest.find("android:glEsVersion=\"0x00020000\""), std::string::npos);

    const std::string gradle = readFile(kProject + "/app/build.gradle");
    struct Case {
        const char* what;
        std::string pattern;
    };
    const Case cases[] = {
        {"namespace", R"(\bnamespace\s+')" + package + "'"},
        {"application id", R"(\bapplicationId\s+')" + package + "'"},
        {"minimum API level", R"(\bminSdk\s+\d+)"},
        {"the library's target", R"(\btargets\s+')" + std::string(ANDROID_LIBRARY_NAME) + "'"},
        {"the repository's CMake project", R"(path\s+file\("\$\{repo\}/CMakeLists.txt"\))"},
        {"the assets from res/", R"(assets\.srcDirs\s*=\s*\["\$\{repo\}/res"\])"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(std::regex_search(gradle, std::regex(c.pattern))) << c.what;
    // ${repo} is the repository: the folder above android/.
    EXPECT_TRUE(std::regex_search(gradle, std::regex(R"(def\s+repo\s*=\s*file\('\.\./\.\.'\))")));
}

namespace {

// Parts of the Java library that a phone of the minimum API level lacks, with the level
// that brought them (no desugaring of these is set up in the Gradle build).
struct NewerApi {
    const char* pattern;  // a regular expression on the code
    int level;
};
const NewerApi kNewerApis[] = {
    {R"(\bjava\.nio\.file\b)", 26},
    {R"(\bjava\.time\b)", 26},
    {R"(\bjava\.util\.Base64\b)", 26},
    {R"(\bString\.join\s*\()", 26},
    {R"(\bjava\.util\.stream\b)", 24},
    {R"(\bjava\.util\.function\b)", 24},
    {R"(\bjava\.util\.Optional\b)", 24},
    {R"(\.forEach\s*\()", 24},
    {R"(\.(getOrDefault|computeIfAbsent|putIfAbsent)\s*\()", 24},
};

}  // namespace

TEST(AndroidSources, TheJavaCallsNothingNewerThanTheMinimumApiLevel) {
    std::smatch min;
    const std::string gradle = readFile(kProject + "/app/build.gradle");
    ASSERT_TRUE(std::regex_search(gradle, min, std::regex(R"(\bminSdk\s+(\d+))")));
    const int minSdk = std::stoi(min[1]);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kProject + "/app/src")) {
        if (entry.path().extension() != ".java") continue;
        ++files;
        const std::string code = javaCode(entry.path().string());
        for (const NewerApi& api : kNewerApis) {
            if (api.level > minSdk) {
                EXPECT_FALSE(std::regex_search(code, std::regex(api.pattern)))
                    << entry.path().filename() << " uses " << api.pattern << " (API " << api.level
                    << "), the app starts from API " << minSdk;
            }
        }
    }
    EXPECT_GE(files, 3);
}
